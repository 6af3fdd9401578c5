#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

class AdRequest;
struct AdReward;

// The game's one front for advertisements: nothing else talks to the ad service. On top of the
// service it honours the stored no-ads flag, keeps each rewarded request's own reward and runs
// it only when the service reports that request earned, reports requests, displays and rewards
// to the analytics, and logs every click, close and display failure.
//
// Every rewarded request ends once, one way: its reward runs, or its end runs (closed early,
// failed to display, no service, or not displayed within `answerSeconds`). A caller switches its
// control off before asking and on again from the end, so a screen waits as long as the ad
// does. A second request while one is on the screen has its own request, so it cannot take the
// first one's reward; the service refuses it and its end runs.
class Ad : public Behaviour {
public:
    SABRE_COMPONENT(Ad, Behaviour);
    Ad();
    ~Ad() override;

    // Made when the object wakes and kept for its life. Rewarded requests are made per offer.
    std::unique_ptr<AdRequest> interstitial;
    std::unique_ptr<AdRequest> banner;
    std::string button;          // the placement of the last rewarded request
    float answerSeconds = 5.0f;  // real time a request may wait to be displayed

    static Ad* active();

    // Runs `onReward` at once when ads are off. Otherwise asks the service; `onReward` runs if
    // this request's reward comes, `onEnd` if it ends without one. Either may be empty.
    void ShowRewarded(const std::string& button, std::function<void()> onReward,
                      std::function<void()> onEnd = {});
    // Rewarded requests still waiting for their ad's answer.
    int pending() const;
    // The request of the latest rewarded offer; null before any or once it has ended.
    AdRequest* rewarded() const;
    void ShowInterstitial();
    void CheckBanner();
    void ShowBanner();
    void HideBanner();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Offer;

    void OnRewardedDisplay(Offer& offer);
    void OnRewardedEarn(Offer& offer);
    // Runs the end of an offer that has not paid out, once.
    void End(Offer& offer);
    void OnInterstitialDisplay(const std::string& id);
    void OnBannerDisplay(const std::string& id);

    std::vector<std::unique_ptr<Offer>> offers_;
};
