/*
 * Builds ad requests and forwards their load, show and hide calls to the current ad service,
 * choosing the show call by kind. The service is looked up anew on each call; with none installed,
 * the call logs a warning and does nothing else.
 */
#include "platform/services/AdRequest.h"

#include "platform/log/Log.h"
#include "platform/services/AdService.h"

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
    }
    return "unknown";
}

// Without an ad unit id the kind supplies one, such as "test-rewarded".
AdRequest::AdRequest(AdKind kind, std::string adUnitId, std::string placement)
    : placement(std::move(placement)),
      kind_(kind),
      adUnitId_(adUnitId.empty() ? std::string("test-") + ToString(kind) : std::move(adUnitId)) {}

namespace {
AdService* Service(const char* what) {
    AdService* service = AdService::current();
    if (!service) Log::Warning(std::string("Ad request: no ad service to ") + what);
    return service;
}
}  // namespace

void AdRequest::Load() {
    if (AdService* service = Service("load")) service->Load(*this);
}

void AdRequest::Show(int level) {
    AdService* service = Service("show");
    if (!service) return;
    switch (kind_) {
        case AdKind::Rewarded:
            service->ShowRewarded(*this, level);
            break;
        case AdKind::Interstitial:
            service->ShowInterstitial(*this, level);
            break;
        case AdKind::Banner:
            // Banners take no level, so the one passed in is dropped.
            service->ShowBanner(*this);
            break;
    }
}

void AdRequest::Hide() {
    // Checked before the lookup, so other kinds return without a warning.
    if (kind_ != AdKind::Banner) return;
    if (AdService* service = Service("hide")) service->HideBanner();
}
