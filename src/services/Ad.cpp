/*
 * Connects the game to the current ad service through three long-lived requests, one per kind of
 * ad. Awake wires their events to the log and to the handlers here, and the show methods check the
 * no-ads flag, report to Analytics and forward to the service. For a rewarded ad, `button` and
 * `onReward` carry the placement and the callback from ShowRewarded to the later display and
 * reward events.
 */
#include "services/Ad.h"

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdService.h"
#include "services/Analytics.h"

namespace {
SingleObject<Ad> g_active;

// The click, close and failure lines of one kind of request, e.g. "Rewarded Ad".
void SubscribeLogLines(AdRequest& request, const std::string& what) {
    // Each handler keeps its own copy of `what`, as it runs long after this call has ended.
    request.onClicked.Add(
        [what](const std::string& id) { Log::Info("Clicked " + what + " :: Ad Unit ID = " + id); });
    request.onClosed.Add(
        [what](const std::string& id) { Log::Info("Closed " + what + " :: Ad Unit ID = " + id); });
    request.onDisplayFailed.Add([what](const std::string& id, int error) {
        Log::Error("Failed To Display " + what + " :: Error = " + std::to_string(error) +
                   " :: Ad Unit ID = " + id);
    });
}
}  // namespace

// Defined here, where AdRequest is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
Ad::Ad() = default;
Ad::~Ad() = default;

Ad* Ad::active() { return g_active.get(); }

// The callbacks reach this object only while its requests live, and they die with it.
void Ad::Awake() {
    rewarded = std::make_unique<AdRequest>(AdKind::Rewarded);
    rewarded->onDisplayed.Add([this](const std::string& id) { OnRewardedDisplay(id); });
    SubscribeLogLines(*rewarded, "Rewarded Ad");
    rewarded->onRewardReceived.Add(
        [this](const std::string& id, const AdReward& reward) { OnRewardedEarn(id, reward); });

    interstitial = std::make_unique<AdRequest>(AdKind::Interstitial);
    interstitial->onDisplayed.Add([this](const std::string& id) { OnInterstitialDisplay(id); });
    SubscribeLogLines(*interstitial, "Interstitial");

    banner = std::make_unique<AdRequest>(AdKind::Banner);
    banner->onDisplayed.Add([this](const std::string& id) { OnBannerDisplay(id); });
    SubscribeLogLines(*banner, "Banner");
}

void Ad::ShowRewarded(const std::string& placement, std::function<void()> reward) {
    // With ads off the reward runs before this call returns, so callers must have their state
    // ready first. Nothing is reported and a pending reward is left alone.
    if (Data::noAd()) {
        if (reward) reward();
        return;
    }
    // Stored before the service is called, since its events read both.
    button = placement;
    onReward = std::move(reward);
    Analytics::Rewarded(button, false);
    if (AdService* service = AdService::current())
        service->ShowRewarded(*rewarded, Data::level(), button);
    else
        Log::Warning("Ad: no ad service; the rewarded ad is not shown");
}

void Ad::OnRewardedDisplay(const std::string& /*id*/) { Analytics::Rewarded(button, false); }

void Ad::OnRewardedEarn(const std::string& /*id*/, const AdReward& /*reward*/) {
    Analytics::Rewarded(button, true);
    // Taken out before it runs, so that it runs once even if it asks for another ad.
    auto reward = std::move(onReward);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onReward = nullptr;
    if (reward) reward();
}

void Ad::ShowInterstitial() {
    if (Data::noAd()) return;
    // Counts the request, with or without a service; the display is reported separately with true.
    Analytics::Interstitial(false);
    if (AdService* service = AdService::current())
        service->ShowInterstitial(*interstitial, Data::level());
}

void Ad::OnInterstitialDisplay(const std::string& /*id*/) { Analytics::Interstitial(true); }

void Ad::CheckBanner() {
    AdService* service = AdService::current();
    // A missing service does not count as disabled, so with ads on that case goes to ShowBanner,
    // which then only reports.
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

// Has no check of the no-ads flag, because CheckBanner calls it for just that case.
void Ad::HideBanner() {
    if (AdService* service = AdService::current()) service->HideBanner();
}

void Ad::OnBannerDisplay(const std::string& /*id*/) { Analytics::Banner(false); }
