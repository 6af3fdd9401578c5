#include "services/Ad.h"

#include "core/Data.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdService.h"
#include "services/Analytics.h"

namespace {
SingleObject<Ad> g_active;
}

Ad::Ad() = default;
Ad::~Ad() = default;

Ad* Ad::active() { return g_active.get(); }

void Ad::Awake() {
    rewarded = std::make_unique<AdRequest>(AdKind::Rewarded);
    interstitial = std::make_unique<AdRequest>(AdKind::Interstitial);
    banner = std::make_unique<AdRequest>(AdKind::Banner);
    rewarded->onDisplayed.Add([this](const std::string&) { Analytics::Rewarded(button, false); });
    rewarded->onRewardReceived.Add([this](const std::string&, const AdReward&) {
        Analytics::Rewarded(button, true);
        auto reward = std::move(onReward);
        onReward = nullptr;
        if (reward) reward();
    });
    interstitial->onDisplayed.Add([](const std::string&) { Analytics::Interstitial(true); });
    banner->onDisplayed.Add([](const std::string&) { Analytics::Banner(false); });
}

void Ad::ShowRewarded(const std::string& placement, std::function<void()> reward) {
    if (Data::noAd()) {
        if (reward) reward();
        return;
    }
    button = placement;
    onReward = std::move(reward);
    Analytics::Rewarded(button, false);
    if (AdService* service = AdService::current()) service->ShowRewarded(*rewarded, Data::level());
}

void Ad::ShowInterstitial() {
    if (Data::noAd()) return;
    Analytics::Interstitial(false);
    if (AdService* service = AdService::current())
        service->ShowInterstitial(*interstitial, Data::level());
}

void Ad::CheckBanner() {
    AdService* service = AdService::current();
    if ((service && service->bannersDisabled()) || Data::noAd())
        HideBanner();
    else
        ShowBanner();
}

void Ad::ShowBanner() {
    if (Data::noAd()) return;
    Analytics::Banner(false);
    if (AdService* service = AdService::current()) service->ShowBanner(*banner);
}

void Ad::HideBanner() {
    if (AdService* service = AdService::current()) service->HideBanner();
}
