#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/CallbackList.h"

enum class AdKind { Rewarded, Interstitial, Banner };
const char* ToString(AdKind kind);  // "rewarded", "interstitial", "banner"

// Error codes the ad service reports with a failed load or display.
enum AdError : int {
    kAdErrorNoFill = 1,          // nothing to show for this ad unit
    kAdErrorNotReady = 2,        // the service has not finished its start-up
    kAdErrorDisplayFailed = 3,   // the ad could not be presented
    kAdErrorAlreadyShowing = 4,  // another full-screen ad is on the screen
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// One kind of ad as the game asks for it: the game creates a request per kind, subscribes to its
// callbacks and keeps it. Callbacks are delivered by the frame loop on the main thread, never
// inside Load/Show. A request destroyed while its ad is on the screen hears nothing more.
//
//   AdRequest rewarded(AdKind::Rewarded);
//   rewarded.onRewardReceived.Add([](const std::string&, const AdReward&) { ... });
//   AdService::current()->ShowRewarded(rewarded, level);
class AdRequest {
public:
    explicit AdRequest(AdKind kind, std::string adUnitId = {}, std::string placement = {});
    AdRequest(const AdRequest&) = delete;
    AdRequest& operator=(const AdRequest&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Loaded and not yet shown.
    bool ready() const { return ready_; }

    // The service's own settings for this request.
    std::string placement;         // empty: none of the service's own
    bool serviceAnalytics = true;  // the service's own reporting of this request
    std::vector<std::pair<std::string, std::string>> eventParameters;
    int level = -1;  // set by the service from the level passed to Show

    CallbackList<const std::string&> onLoaded;                               // ad unit
    CallbackList<const std::string&, int, const std::string&> onLoadFailed;  // code, message
    CallbackList<const std::string&> onDisplayed;
    CallbackList<const std::string&, int> onDisplayFailed;  // error code
    CallbackList<const std::string&> onClicked;
    CallbackList<const std::string&> onClosed;                           // hidden
    CallbackList<const std::string&, const AdReward&> onRewardReceived;  // rewarded only

    // Shorthands through AdService::current(); a warning when there is none.
    void Load();
    void Show(int level = -1);
    void Hide();  // banners only

    // Lets the service notice that a request it is still answering has gone.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    friend class AdService;
    AdKind kind_;
    std::string adUnitId_;
    bool ready_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
