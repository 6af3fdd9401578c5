#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"

class AdRequest;

// The game's one front for advertisements. Minimal: it honours the no-ads flag, shows through the
// ad service and runs a pending reward once it is earned; the log lines for clicks, closes and
// failures come later.
class Ad : public Behaviour {
public:
    Ad();
    ~Ad() override;

    std::unique_ptr<AdRequest> rewarded;
    std::unique_ptr<AdRequest> interstitial;
    std::unique_ptr<AdRequest> banner;
    std::function<void()> onReward;
    std::string button;

    static Ad* active();

    void ShowRewarded(const std::string& button, std::function<void()> onReward);
    void ShowInterstitial();
    void CheckBanner();
    void ShowBanner();
    void HideBanner();

protected:
    void Awake() override;
};
