#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"

class AdRequest;
struct AdReward;

// The game's one front for advertisements: nothing else talks to the ad service. On top of the
// service it honours the stored no-ads flag, keeps the one pending reward and runs it only when
// the service reports it earned, reports requests, displays and rewards to the analytics, and
// logs every click, close and display failure.
//
// The front has no time-out of its own: a caller of ShowRewarded switches its control off and
// on again after 2 s itself, so a closed, failed or never-shown ad leaves its screen usable.
class Ad : public Behaviour {
public:
    SABRE_COMPONENT(Ad, Behaviour);
    Ad();
    ~Ad() override;

    // Made when the object wakes and kept for its life.
    std::unique_ptr<AdRequest> rewarded;
    std::unique_ptr<AdRequest> interstitial;
    std::unique_ptr<AdRequest> banner;
    std::function<void()> onReward;  // the pending reward; empty when none is
    std::string button;              // the placement of the last rewarded request

    static Ad* active();

    // Runs `onReward` at once when ads are off; otherwise it waits, replacing any pending one,
    // until the service reports a reward.
    void ShowRewarded(const std::string& button, std::function<void()> onReward);
    void ShowInterstitial();
    void CheckBanner();
    void ShowBanner();
    void HideBanner();

protected:
    void Awake() override;

private:
    void OnRewardedDisplay(const std::string& id);
    void OnRewardedEarn(const std::string& id, const AdReward& reward);
    void OnInterstitialDisplay(const std::string& id);
    void OnBannerDisplay(const std::string& id);
};
