/*
 * Imitates a service that starts asynchronously: Initialize queues callbacks and sets a frame
 * countdown, and Tick finishes the start and runs them. ActivateApp and LogAppEvent do nothing but
 * warn until that has happened.
 */
#include "platform/services/SimulatedSocialAppEvents.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"

void SimulatedSocialAppEvents::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) waiting_.push_back(std::move(onInitialized));
    if (initialized_) {
        framesLeft_ = 1;  // only to deliver the callback
        return;
    }
    // A second call during the start only adds its callback; the countdown is not restarted.
    if (initializing_) return;
    initializing_ = true;
    // 0 frames becomes 1, so the callback cannot run inside Initialize. The -1 is a countdown that
    // Tick ignores.
    framesLeft_ = settings_.initFrames < 0 ? -1 : std::max(1, settings_.initFrames);
    if (log_) log_->Write(AnalyticsLog::Line("social", "initialize"));
}

void SimulatedSocialAppEvents::Tick(float) {
    if (framesLeft_ <= 0 || --framesLeft_ > 0) return;
    initialized_ = true;
    initializing_ = false;
    // Moved out first: a callback may call Initialize again, which would otherwise grow the list
    // being iterated.
    auto batch = std::move(waiting_);
    waiting_.clear();
    for (auto& work : batch) work();
}

void SimulatedSocialAppEvents::ActivateApp() {
    if (!initialized_) {
        Log::Warning("Social app events: activate before initialisation; ignored");
        return;
    }
    if (log_) log_->Write(AnalyticsLog::Line("social", "activate"));
}

void SimulatedSocialAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                           const ServiceParameters& parameters) {
    if (!initialized_) {
        if (!warnedNotReady_) Log::Warning("Social app events: not initialised; events dropped");
        warnedNotReady_ = true;
        return;
    }
    Json line = AnalyticsLog::Line("social", "event");
    line.Set("name", name);
    if (valueToSum) line.Set("valueToSum", Json::FromFloat(*valueToSum));
    line.Set("parameters", ToJson(parameters));
    if (log_) log_->Write(line);
}
