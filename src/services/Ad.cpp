#include "services/Ad.h"

#include <algorithm>

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdService.h"
#include "platform/time/Time.h"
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

// One rewarded request and what it pays. It stays until the service can say nothing more
// about it (closed, or failed), so its callbacks never reach a destroyed request.
struct Ad::Offer {
    std::string placement;
    std::unique_ptr<AdRequest> request;
    std::function<void()> onReward;
    std::function<void()> onEnd;
    bool displayed = false;
    bool over = false;     // rewarded or ended: nothing more runs for it
    bool closed = false;   // the service is done with it; removed at the next frame
    float waiting = 0.0f;  // real seconds without a display
};

// Defined here, where AdRequest is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
Ad::Ad() = default;
Ad::~Ad() = default;

Ad* Ad::active() { return g_active.get(); }

// The callbacks reach this object only while its requests live, and they die with it.
void Ad::Awake() {
    interstitial = std::make_unique<AdRequest>(AdKind::Interstitial);
    interstitial->onDisplayed.Add([this](const std::string& id) { OnInterstitialDisplay(id); });
    SubscribeLogLines(*interstitial, "Interstitial");

    banner = std::make_unique<AdRequest>(AdKind::Banner);
    banner->onDisplayed.Add([this](const std::string& id) { OnBannerDisplay(id); });
    SubscribeLogLines(*banner, "Banner");
}

void Ad::Update() {
    float dt = Time::unscaledDeltaTime;
    for (auto& offer : offers_) {
        if (offer->over || offer->displayed) continue;
        offer->waiting += dt;
        // A service that never answers must not hold the screen for ever.
        if (offer->waiting >= answerSeconds) {
            Log::Warning("Ad: the rewarded ad for " + offer->placement +
                         " was never shown; given up");
            End(*offer);
            offer->closed = true;
        }
    }
    // Removed a frame after the service let go, outside its callbacks.
    offers_.erase(std::remove_if(offers_.begin(), offers_.end(),
                                 [](const std::unique_ptr<Offer>& o) { return o->closed; }),
                  offers_.end());
}

int Ad::pending() const {
    int count = 0;
    for (const auto& offer : offers_)
        if (!offer->over) ++count;
    return count;
}

AdRequest* Ad::rewarded() const {
    if (offers_.empty() || offers_.back()->closed) return nullptr;
    return offers_.back()->request.get();
}

void Ad::ShowRewarded(const std::string& placement, std::function<void()> reward,
                      std::function<void()> end) {
    if (Data::noAd()) {
        if (reward) reward();
        return;
    }
    button = placement;
    Analytics::Rewarded(button, false);
    AdService* service = AdService::current();
    if (!service) {
        Log::Warning("Ad: no ad service; the rewarded ad is not shown");
        if (end) end();
        return;
    }
    auto owned = std::make_unique<Offer>();
    Offer* offer = owned.get();
    offer->placement = placement;
    offer->onReward = std::move(reward);
    offer->onEnd = std::move(end);
    offer->request = std::make_unique<AdRequest>(AdKind::Rewarded);
    AdRequest& request = *offer->request;
    request.onDisplayed.Add([this, offer](const std::string&) { OnRewardedDisplay(*offer); });
    SubscribeLogLines(request, "Rewarded Ad");
    request.onRewardReceived.Add(
        [this, offer](const std::string&, const AdReward&) { OnRewardedEarn(*offer); });
    request.onClosed.Add([this, offer](const std::string&) {
        End(*offer);
        offer->closed = true;
    });
    request.onDisplayFailed.Add([this, offer](const std::string&, int) {
        End(*offer);
        offer->closed = true;
    });
    offers_.push_back(std::move(owned));
    service->ShowRewarded(request, Data::level(), placement);
}

void Ad::OnRewardedDisplay(Offer& offer) {
    offer.displayed = true;
    Analytics::Rewarded(offer.placement, false);
}

void Ad::OnRewardedEarn(Offer& offer) {
    Analytics::Rewarded(offer.placement, true);
    if (offer.over) return;
    offer.over = true;
    // Taken out before it runs, so that it runs once even if it asks for another ad.
    auto reward = std::move(offer.onReward);
    offer.onReward = nullptr;
    offer.onEnd = nullptr;
    if (reward) reward();
}

void Ad::End(Offer& offer) {
    if (offer.over) return;
    offer.over = true;
    auto end = std::move(offer.onEnd);
    offer.onEnd = nullptr;
    offer.onReward = nullptr;
    if (end) end();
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
