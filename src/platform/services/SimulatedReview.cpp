/*
 * Counts review requests against the quota and runs down the timer of the notice they put up.
 */
#include "platform/services/SimulatedReview.h"

#include "platform/services/AnalyticsLog.h"

void SimulatedReview::RequestReview() {
    bool shown = settings_.maxPrompts < 0 || prompts_ < settings_.maxPrompts;
    if (shown) {
        ++prompts_;
        notice_.visible = true;
        notice_.text = "Thank you! (test review prompt)";
        notice_.secondsLeft = settings_.noticeSeconds;
    }
    if (log_) log_->Write(AnalyticsLog::Line("review", "request").Set("shown", shown));
}

void SimulatedReview::Tick(float dt) {
    if (!notice_.visible) return;
    notice_.secondsLeft -= dt;
    // The small tolerance absorbs float rounding from repeated subtraction, which could otherwise
    // keep the notice up one frame longer.
    if (notice_.secondsLeft <= 1e-4f) notice_ = ReviewNotice{};
}
