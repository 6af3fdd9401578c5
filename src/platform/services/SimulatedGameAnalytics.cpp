/*
 * Turns game events into log lines and keeps their order around initialisation. Each event method
 * builds its line and passes it to Send, which writes it at once when initialised and otherwise
 * queues it in held_. Initialize writes its own line and then empties the queue, oldest first.
 */
#include "platform/services/SimulatedGameAnalytics.h"

#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"

// Written at once, even before Initialize. A build set after Initialize is missing from the
// initialize line.
void SimulatedGameAnalytics::ConfigureBuild(const std::string& build) {
    build_ = build;
    if (log_) log_->Write(AnalyticsLog::Line("game", "configure").Set("build", build));
}

void SimulatedGameAnalytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Json line = AnalyticsLog::Line("game", "initialize");
    if (!build_.empty()) line.Set("build", build_);
    if (log_) log_->Write(line);
    // The queue is emptied even without a log, so held() is 0 afterwards.
    while (!held_.empty()) {
        if (log_) log_->Write(held_.front());
        held_.pop_front();
    }
}

void SimulatedGameAnalytics::Send(Json line) {
    if (initialized_) {
        if (log_) log_->Write(line);
        return;
    }
    // With 1000 lines waiting, the next one pushes out the oldest, so the queue never grows past
    // kMaxHeld. Only the first drop warns.
    if (held_.size() >= kMaxHeld) {
        held_.pop_front();
        if (!warnedDrop_) Log::Warning("Game analytics: not initialised; oldest events dropped");
        warnedDrop_ = true;
    }
    held_.push_back(std::move(line));
}

void SimulatedGameAnalytics::ProgressionEvent(ProgressionStatus status,
                                              const std::vector<std::string>& parts,
                                              std::optional<int> score) {
    // Only the first part must be non-empty; an empty later part passes and leaves a bare colon.
    if (parts.empty() || parts.size() > 3 || parts[0].empty()) {
        Log::Warning("Game analytics: a progression event needs one to three parts; dropped");
        return;
    }
    std::string id = parts[0];
    // The parts "world1" and "level2" give the id "world1:level2".
    for (size_t i = 1; i < parts.size(); ++i) id += ":" + parts[i];
    Json line = AnalyticsLog::Line("game", "progression");
    line.Set("status", ToString(status)).Set("id", id);
    // A score of 0 is still written; only an absent one leaves the field out.
    if (score) line.Set("score", *score);
    Send(std::move(line));
}

void SimulatedGameAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency,
                                           float amount, const std::string& itemType,
                                           const std::string& itemId) {
    Json line = AnalyticsLog::Line("game", "resource");
    line.Set("flow", ToString(flow))
        .Set("currency", currency)
        .Set("amount", Json::FromFloat(amount))
        .Set("itemType", itemType)
        .Set("itemId", itemId);
    Send(std::move(line));
}

void SimulatedGameAnalytics::DesignEvent(const std::string& id, std::optional<float> value) {
    if (id.empty()) {
        Log::Warning("Game analytics: a design event needs an id; dropped");
        return;
    }
    Json line = AnalyticsLog::Line("game", "design");
    line.Set("id", id);
    if (value) line.Set("value", Json::FromFloat(*value));
    Send(std::move(line));
}

void SimulatedGameAnalytics::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                                     const std::string& placement) {
    Json line = AnalyticsLog::Line("game", "ad");
    line.Set("action", ToString(action))
        .Set("type", ToString(type))
        .Set("sdk", sdkName)
        .Set("placement", placement);
    Send(std::move(line));
}
