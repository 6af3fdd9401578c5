/*
 * Declares a game-analytics service that holds finished log lines until it is initialised. The
 * event methods share one private path, Send, where initialized_ decides between the log and the
 * queue.
 */
#pragma once
#include <deque>
#include <string>

#include "platform/json/Json.h"
#include "platform/services/GameAnalytics.h"

class AnalyticsLog;

// The game-analytics service writing each event as one line:
//   {"service":"game","kind":"progression","status":"complete","id":"level001","score":1500}
//   {"service":"game","kind":"resource","flow":"source","currency":"Money","amount":200,...}
//   {"service":"game","kind":"design","id":"Player:Money:level001","value":2000}
//   {"service":"game","kind":"ad","action":"show","type":"rewarded_video","sdk":...,"placement":...}
// Events before Initialize wait (at most kMaxHeld; older ones are dropped with a warning).
class SimulatedGameAnalytics : public GameAnalytics {
public:
    static constexpr size_t kMaxHeld = 1000;

    // The log is not owned and must outlive this object; with null, events are accepted but
    // written nowhere.
    explicit SimulatedGameAnalytics(AnalyticsLog* log = nullptr) : log_(log) {}

    void ConfigureBuild(const std::string& build) override;
    void Initialize() override;
    bool initialized() const override { return initialized_; }

    void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                          std::optional<int> score = std::nullopt) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;
    void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName,
                 const std::string& placement) override;

    // Counts the lines still waiting for Initialize.
    size_t held() const { return held_.size(); }

private:
    // Takes the line by value so that it can be moved into the queue.
    void Send(Json line);

    AnalyticsLog* log_;
    bool initialized_ = false;
    bool warnedDrop_ = false;
    // Empty until ConfigureBuild; the initialize line then has no "build" field.
    std::string build_;
    // A deque, because lines leave at the front and arrive at the back.
    std::deque<Json> held_;
};
