#pragma once
#include <optional>
#include <string>
#include <vector>

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
const char* ToString(ProgressionStatus status);  // "start", "complete", "fail"
const char* ToString(ResourceFlow flow);         // "source", "sink"
const char* ToString(AdAction action);           // "clicked", "show", ...
const char* ToString(AdType type);               // "video", "rewarded_video", ...

// The game-analytics service: progression, economy, design and ad events. Events sent before
// Initialize are held and sent, in order, when it runs. Reached through GameAnalytics::current().
class GameAnalytics {
public:
    virtual ~GameAnalytics();
    static GameAnalytics* current() { return current_; }
    static void setCurrent(GameAnalytics* service) { current_ = service; }

    virtual void ConfigureBuild(const std::string& build) = 0;
    virtual void Initialize() = 0;
    virtual bool initialized() const = 0;

    // `parts`: one to three progression levels, e.g. {"level001"}. Other counts are refused.
    virtual void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                                  std::optional<int> score = std::nullopt) = 0;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    // `id`: parts joined by ':', e.g. "Player:Money:level001". An empty id is refused.
    virtual void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& sdkName,
                         const std::string& placement) = 0;

private:
    static inline GameAnalytics* current_ = nullptr;
};
