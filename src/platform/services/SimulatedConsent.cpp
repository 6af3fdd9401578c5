/*
 * Runs the consent dialog as a small state machine. Initialize settles the starting answer,
 * ShowDialog opens the dialog and collects callbacks, and AnswerDialog records the choice and
 * queues them. Tick delivers that queue and drives the automatic answer.
 */
#include "platform/services/SimulatedConsent.h"

#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/Store.h"

namespace {
const char* kAnsweredKey = "Consent.Answered";
const char* kGrantedKey = "Consent.Granted";
}  // namespace

void SimulatedConsent::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    granted_ = settings_.granted;
    // A stored answer overrides the configured default; an answered flag without a stored grant
    // reads as declined.
    if (settings_.store && settings_.store->Get(kAnsweredKey, 0) == 1) {
        answered_ = true;
        granted_ = settings_.store->Get(kGrantedKey, 0) == 1;
    }
    if (log_)
        log_->Write(AnalyticsLog::Line("consent", "initialize")
                        .Set("userStatus", ToString(userStatus()))
                        .Set("granted", granted_));
}

void SimulatedConsent::ShowDialog(std::function<void()> onClosed) {
    if (!canShowDialog()) {
        Log::Warning("Consent: the dialog cannot be shown now");
        return;
    }
    // While the dialog is open, a further call only adds its callback; the countdown is not
    // restarted.
    if (onClosed) onClosed_.push_back(std::move(onClosed));
    if (open_) return;
    open_ = true;
    answerIn_ = settings_.answerAfterSeconds;
    if (log_) log_->Write(AnalyticsLog::Line("consent", "dialog"));
}

void SimulatedConsent::AnswerDialog(bool accept) {
    if (!open_) return;
    open_ = false;
    answered_ = true;
    granted_ = accept;
    if (settings_.store) {
        settings_.store->Set(kAnsweredKey, 1);
        settings_.store->Set(kGrantedKey, accept ? 1 : 0);
    }
    if (log_) log_->Write(AnalyticsLog::Line("consent", "answer").Set("accept", accept));
    for (auto& work : onClosed_) toCall_.push_back(std::move(work));
    onClosed_.clear();
}

void SimulatedConsent::Tick(float dt) {
    // The queue is emptied before the callbacks run, so one that queues more work leaves it for
    // the next tick. With 0.5 seconds and ticks of 0.25, the second tick answers and the third
    // calls back.
    auto batch = std::move(toCall_);
    toCall_.clear();
    for (auto& work : batch) work();
    if (!open_ || settings_.autoAnswer == ConsentAnswer::None) return;
    answerIn_ -= dt;
    if (answerIn_ <= 1e-4f) AnswerDialog(settings_.autoAnswer == ConsentAnswer::Accept);
}
