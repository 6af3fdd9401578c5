/*
 * Declares the simulated social service and its one setting. Tick drives everything: without it
 * the countdown stands still, no callback runs and events keep being dropped.
 */
#pragma once
#include <functional>
#include <vector>

#include "platform/services/ServiceBackend.h"
#include "platform/services/SocialAppEvents.h"

class AnalyticsLog;

struct SimulatedSocialSettings {
    int initFrames = 1;
};

// The social app-event service: Initialize completes `initFrames` frames later (at least one;
// -1: never) and then calls back; events are written as
//   {"service":"social","kind":"event","name":"ad_impression","parameters":{...}}
class SimulatedSocialAppEvents : public SocialAppEvents, public ServiceBackend {
public:
    using Settings = SimulatedSocialSettings;

    explicit SimulatedSocialAppEvents(Settings settings = {}, AnalyticsLog* log = nullptr)
        : settings_(settings), log_(log) {}

    bool initialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const ServiceParameters& parameters) override;
    void Tick(float unscaledDeltaTime) override;

private:
    Settings settings_;
    // Null means that nothing is logged; the log must outlive this object.
    AnalyticsLog* log_;
    bool initialized_ = false;
    bool initializing_ = false;
    // Ticks left until the waiting callbacks run; 0 when nothing is due, -1 when the start never
    // completes.
    int framesLeft_ = 0;
    // Limits the warning about dropped events to one per object.
    bool warnedNotReady_ = false;
    std::vector<std::function<void()>> waiting_;
};
