#pragma once
#include "platform/services/Attribution.h"

class AnalyticsLog;

// The attribution service writing its start and every tracked event as one line:
//   {"service":"attribution","kind":"start","appToken":"...","environment":"production",...}
//   {"service":"attribution","kind":"event","token":"ad_reward"}
class SimulatedAttribution : public Attribution {
public:
    explicit SimulatedAttribution(AnalyticsLog* log = nullptr) : log_(log) {}

    void Start(const AttributionConfig& config) override;
    bool started() const override { return started_; }
    void TrackEvent(const AttributionEvent& event) override;

private:
    AnalyticsLog* log_;
    bool started_ = false;
    bool warnedNotStarted_ = false;
};
