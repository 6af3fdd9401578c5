#pragma once
#include <memory>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/ServicesOptions.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedAppAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "platform/services/SimulatedConsent.h"
#include "platform/services/SimulatedGameAnalytics.h"
#include "platform/services/SimulatedPublisherKit.h"
#include "platform/services/SimulatedRemoteConfig.h"
#include "platform/services/SimulatedReview.h"
#include "platform/services/SimulatedSocialAppEvents.h"
#include "platform/services/SystemBrowser.h"

class Application;

// Every platform service, made by the program with the chosen options and handed to the scene
// assembly. The game reaches a service in either of two ways:
//   - through the interface's static accessor (AdService::current(), RemoteConfig::current(),
//     PublisherKit::current(), GameAnalytics::current(), ...), which the Services set while they
//     live (unless options.install is false); nullptr when no Services exist;
//   - through this aggregate, as the interface types (`AdService& ads = services.ads`).
// The members are the simulated backends so that programs and tests can reach their settings.
//
//   Services services(options);
//   services.Attach(app);  // ticks every backend at the start of each frame
//
// Start-up, in the frame given by each init setting (the first frame by default): the publisher
// kit initialises, then the ad service, then the remote configuration's fetch completes. The
// Services and the Application they attach to may be destroyed in either order.
struct Services {
    explicit Services(ServicesOptions options = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services* current() { return current_; }

    // Drives the simulated backends from `app`'s frame loop (its Input phase, which comes right
    // after the main-thread queue), with the unscaled frame time.
    void Attach(Application& app);
    void Tick(float unscaledDeltaTime);

    AnalyticsLog analyticsLog;  // first: every service below writes to it
    SimulatedPublisherKit kit;
    SimulatedAdService ads;
    SimulatedRemoteConfig remoteConfig;
    SimulatedGameAnalytics gameAnalytics;
    SimulatedAttribution attribution;
    SimulatedSocialAppEvents social;
    SimulatedAppAnalytics appAnalytics;
    SimulatedConsent consent;
    SimulatedReview review;
    SystemBrowser browser;

private:
    static inline Services* current_ = nullptr;
    bool installed_ = false;
    std::shared_ptr<Services*> self_;
};
