#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "platform/services/ServiceBackend.h"

class AnalyticsLog;
class PublisherKit;

// How the simulated ad network answers every full-screen ad and the banner.
enum class AdMode {
    Earn,   // displayed, the reward after the countdown (rewarded), then closed
    Close,  // displayed, then closed early without a reward
    Fail,   // failed to display (and to load) with an error code
    None,   // never answers
};
const char* ToString(AdMode mode);  // "earn", "close", "fail", "none"
// Reads "earn", "close", "fail" or "none"; false for anything else.
bool ParseAdMode(const std::string& text, AdMode& out);

struct SimulatedAdSettings {
    AdMode mode = AdMode::Earn;
    int initFrames = 1;              // frames until initialised; -1: never
    float countdownSeconds = 1.0f;   // until the reward or the close button
    float closeAfterSeconds = 0.5f;  // when Close mode closes by itself (autoClose)
    bool autoClose = true;           // close without a click (headless)
    bool bannersDisabled = false;
    // Paced as real kits pace them: none before the third level, a minute between two.
    int interstitialMinLevel = 2;               // interstitials for lower levels are declined
    float interstitialIntervalSeconds = 60.0f;  // since the last one shown; 0: no pacing
    AdReward reward{"coins", 1};
};

// The ad service as a real kit behaves in its test mode. Time is real (unscaled) seconds, so a
// paused game still counts an ad down. Frame by frame, for a rewarded Show in frame N with Earn:
//   N+1 loaded (when it was not), displayed; the card counts down
//   when `countdownSeconds` have passed: reward received, and with autoClose closed
// Without autoClose (the windowed builds) the card stays until CloseCard, which works once the
// countdown is over (Earn) or at once (Close).
class SimulatedAdService : public AdService, public ServiceBackend {
public:
    using Settings = SimulatedAdSettings;

    explicit SimulatedAdService(Settings settings = {}, AnalyticsLog* log = nullptr);
    ~SimulatedAdService() override;

    Settings& settings() { return settings_; }
    // Impressions and rewards are raised on this kit's hub.
    void setHub(PublisherKit* kit) { hub_ = kit; }
    void setBannersDisabled(bool disabled) { settings_.bannersDisabled = disabled; }

    void Load(AdRequest& request) override;
    void ShowRewarded(AdRequest& request, int level, const std::string& placement = {}) override;
    void ShowInterstitial(AdRequest& request, int level,
                          const std::string& placement = {}) override;
    void ShowBanner(AdRequest& request) override;
    void HideBanner() override;
    bool bannersDisabled() const override { return settings_.bannersDisabled; }
    bool bannerVisible() const override { return banner_.visible; }

    AdCard card() const override;
    bool CloseCard() override;
    void ClickCard() override;

    void Tick(float unscaledDeltaTime) override;

private:
    struct Target {
        AdRequest* request = nullptr;
        std::weak_ptr<void> life;
        AdRequest* get() const { return life.expired() ? nullptr : request; }
    };
    struct Showing {
        bool active = false;
        Target target;
        AdKind kind = AdKind::Interstitial;
        AdMode mode = AdMode::Earn;
        std::string placement;
        std::string adUnitId;
        int level = -1;
        int64_t shownAtFrame = 0;
        bool displayed = false;
        float secondsLeft = 0.0f;  // until the reward / close button
        float closeIn = 0.0f;      // Close mode with autoClose
        bool canClose = false;
        bool countdownDone = false;
        uint64_t serial = 0;  // tells a showing apart from one started inside its callbacks
    };
    struct Banner {
        Target target;
        bool visible = false;
        bool pending = false;
        int64_t requestedAtFrame = 0;
    };
    struct Pending {
        int64_t frame;
        std::function<void()> fire;
    };

    void ShowFullScreen(AdRequest& request, int level, const std::string& placement);
    void Later(std::function<void()> fire);
    void Display();
    void Finish(bool rewarded);
    void DeliverBanner();
    void WriteLine(const char* kind, const AdRequest& request, const std::string& placement,
                   int level);

    Settings settings_;
    AnalyticsLog* log_;
    PublisherKit* hub_ = nullptr;
    int64_t frame_ = 0;
    std::vector<Pending> pending_;
    Showing showing_;
    Banner banner_;
    float sinceInterstitial_ = -1.0f;  // -1: none shown yet
    int64_t rewardsGranted_ = 0;
    uint64_t lastSerial_ = 0;
};
