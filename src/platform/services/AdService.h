#pragma once
#include <functional>
#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/OnceEvent.h"

// What a full-screen ad shows while it is up, for the renderer to draw (a test card with the
// placement, a countdown and a close button) and for the input to close.
struct AdCard {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string placement;  // the placement passed to Show, else the request's, else its ad unit
    std::string adUnitId;
    float secondsLeft = 0.0f;  // until the reward (rewarded) or the close button (interstitial)
    bool canClose = false;
};

// The ad service of the publisher's kit. The program installs one (see Services); the game
// reaches it through AdService::current(). Main thread only.
class AdService {
public:
    virtual ~AdService();
    static AdService* current() { return current_; }
    static void setCurrent(AdService* service) { current_ = service; }

    bool initialized() const { return initialized_.happened(); }
    // Runs `work` once the service has finished its start-up; at once when it already has.
    void WhenInitialized(std::function<void()> work) { initialized_.When(std::move(work)); }

    virtual void Load(AdRequest& request) = 0;
    // Full-screen ads. A level of 0 or more is attached to the request first. `placement`, when
    // given, names this showing on the card and in the log. The service may decline (its own
    // interval or minimum-level rules); then no callback follows.
    virtual void ShowRewarded(AdRequest& request, int level, const std::string& placement = {}) = 0;
    virtual void ShowInterstitial(AdRequest& request, int level,
                                  const std::string& placement = {}) = 0;
    virtual void ShowBanner(AdRequest& request) = 0;
    virtual void HideBanner() = 0;

    // A switch the service holds (remote settings of the kit); the game hides its banner when set.
    virtual bool bannersDisabled() const = 0;
    virtual bool bannerVisible() const = 0;

    // The full-screen card and its two controls. CloseCard does nothing while !canClose.
    virtual AdCard card() const = 0;
    virtual bool CloseCard() = 0;
    virtual void ClickCard() = 0;

protected:
    void MarkInitialized() { initialized_.Happen(); }
    static void SetReady(AdRequest& request, bool ready) { request.ready_ = ready; }

private:
    static inline AdService* current_ = nullptr;
    OnceEvent initialized_;
};
