#pragma once
#include "platform/services/ReviewService.h"
#include "platform/services/ServiceBackend.h"

class AnalyticsLog;

struct SimulatedReviewSettings {
    float noticeSeconds = 2.0f;
    int maxPrompts = -1;
};

// The in-app review prompt in test mode: a request puts up a short notice for `noticeSeconds` of
// real time, unless the platform's quota (`maxPrompts` per run, -1: none) is used up.
//   {"service":"review","kind":"request","shown":true}
class SimulatedReview : public ReviewService, public ServiceBackend {
public:
    using Settings = SimulatedReviewSettings;

    explicit SimulatedReview(Settings settings = {}, AnalyticsLog* log = nullptr)
        : settings_(settings), log_(log) {}

    void RequestReview() override;
    ReviewNotice notice() const override { return notice_; }
    void Tick(float unscaledDeltaTime) override;

private:
    Settings settings_;
    AnalyticsLog* log_;
    ReviewNotice notice_;
    int prompts_ = 0;
};
