/*
 * Builds the simulated services, wires them to one analytics log, and makes them reachable through
 * the static accessors. Attach hooks Tick into the application's frame loop, and Tick then
 * advances the backends in a fixed order. That order decides the start-up sequence: kit, ads,
 * remote configuration.
 */
#include "platform/services/Services.h"

#include "platform/app/Application.h"
#include "platform/time/Time.h"

Services::Services(ServicesOptions options)
    : kit(options.kit, &analyticsLog),
      ads(options.ads, &analyticsLog),
      gameAnalytics(&analyticsLog),
      attribution(&analyticsLog),
      social(options.social, &analyticsLog),
      appAnalytics(options.appAnalytics, &analyticsLog),
      consent(options.consent, &analyticsLog),
      review(options.review, &analyticsLog),
      browser(&analyticsLog, std::move(options.browserOpener)),
      installed_(options.install),
      self_(std::make_shared<Services*>(this)) {
    if (!options.analyticsLogFile.empty()) analyticsLog.OpenFile(options.analyticsLogFile);
    // The ad service raises its impression and reward events on this kit's hub.
    ads.setHub(&kit);
    if (options.remoteConfigText)
        remoteConfig.Load(*options.remoteConfigText, options.remoteConfigOrigin);
    else
        remoteConfig.LoadNothing();
    // Without install the services still work through this aggregate, but the accessors keep
    // whatever they held before.
    if (!installed_) return;
    current_ = this;
    PublisherKit::setCurrent(&kit);
    AdService::setCurrent(&ads);
    RemoteConfig::setCurrent(&remoteConfig);
    GameAnalytics::setCurrent(&gameAnalytics);
    Attribution::setCurrent(&attribution);
    SocialAppEvents::setCurrent(&social);
    AppAnalytics::setCurrent(&appAnalytics);
    ConsentService::setCurrent(&consent);
    ReviewService::setCurrent(&review);
    SystemBrowser::setCurrent(&browser);
}

Services::~Services() {
    *self_ = nullptr;
    // Each service clears its own accessor when it goes.
    if (current_ == this) current_ = nullptr;
}

void Services::Attach(Application& app) {
    // The hook holds a weak reference, so it does not keep the token alive. Once the Services are
    // destroyed the lock fails and the hook does nothing.
    std::weak_ptr<Services*> self = self_;
    app.AddHook(Application::Phase::Input, [self](float) {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->Tick(Time::unscaledDeltaTime);
    });
}

// The fetch completes in the same Tick that first sees the ads initialised, and only once. With
// ads.initFrames at -1 the ads never initialise, so WhenFetched work keeps waiting.
void Services::Tick(float dt) {
    kit.Tick(dt);
    ads.Tick(dt);
    // After the ad service's initialised notification has gone round, as a real kit's fetch
    // completes after its ads are up.
    if (ads.initialized() && !remoteConfig.fetched()) remoteConfig.CompleteFetch();
    social.Tick(dt);
    consent.Tick(dt);
    review.Tick(dt);
}
