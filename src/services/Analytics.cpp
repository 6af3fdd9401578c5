/*
 * Brings the services up in stages and turns game moments into their events. OnGameStart opens a
 * session and waits for the publisher kit; Initialize then starts each service that is present.
 * Hub handlers are subscribed as their service becomes ready: attribution at once, social after
 * its own start-up, app-analytics after its dependency check. The gameplay calls bypass the hub
 * and go straight to game-analytics, and those that measure time share levelStartTime.
 */
#include "services/Analytics.h"

#include <atomic>
#include <thread>

#include "core/Data.h"
#include "platform/app/MainThread.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConsentService.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/PublisherKit.h"
#include "platform/services/SocialAppEvents.h"
#include "platform/text/Text.h"
#include "platform/time/Time.h"

namespace {
constexpr const char* kAdSdkName = "KestrowKit";

// Each game start opens a session; work that a service hands back late (the dependency check,
// the social start-up) is dropped once its session has been replaced by a newer game.
std::atomic<int> g_session{0};
// Whichever thread calls OnGameStart is taken for the main one, so that call must come from the
// thread that runs the game.
std::thread::id g_mainThread;

// Looked up on every call and never kept, so each caller has to allow for null.
GameAnalytics* GameService() { return GameAnalytics::current(); }

// Hands the pointer back unchanged, null included, so it can sit inside an if: a missing service
// costs one warning and skips only its own block.
template <typename T>
T* Require(T* service, const char* what) {
    if (!service) Log::Warning(std::string("Analytics: no ") + what + " service");
    return service;
}
}  // namespace

// Widened before the 1 is added, so even the largest int level cannot overflow. Stored level 41
// gives "level042".
std::string Analytics::level() { return "level" + Text::D(int64_t(Data::level()) + 1, 3); }

void Analytics::OnGameStart() {
    // The callback keeps this copy and compares it with the counter. If a second start raises 1 to
    // 2 before the kit is ready, the first callback finds 1 against 2 and does nothing.
    int session = ++g_session;
    g_mainThread = std::this_thread::get_id();
    levelStartTime = 0.0f;
    if (PublisherKit* kit = Require(PublisherKit::current(), "publisher kit"))
        kit->WhenInitialized([session] {
            if (session == g_session) Initialize();
        });
}

void Analytics::Initialize() {
    int session = g_session;
    PublisherKit* kit = PublisherKit::current();

    if (Attribution* attribution = Require(Attribution::current(), "attribution")) {
        AttributionConfig config;
        config.appToken = appToken;
        config.environment = AttributionEnvironment::Production;
        config.allowSuppressLogLevel = true;
        config.logLevel = AttributionLogLevel::Info;
        config.sendInBackground = true;
        NewObject("Attribution")->AddComponent<AttributionHost>();
        attribution->Start(config);
    }
    // Added whether or not attribution is present: the handler looks the service up for each event
    // and drops the event when there is none.
    if (kit) kit->onAcquisitionEvent.Add(&LogAttributionEvent);

    if (SocialAppEvents* social = Require(SocialAppEvents::current(), "social app-events")) {
        // Both paths end in ActivateSocial, so the general-event handler is not added before the
        // service reports itself initialised.
        if (social->initialized())
            ActivateSocial();
        else
            social->Initialize([session] {
                if (session == g_session) ActivateSocial();
            });
    }

    if (GameAnalytics* game = Require(GameService(), "game-analytics")) game->Initialize();

    if (AppAnalytics* app = Require(AppAnalytics::current(), "app-analytics")) {
        // The check may end on a worker thread; the subscriptions are made on the main one.
        app->CheckAndFixDependencies([session](DependencyStatus status) {
            // Captures by value because it may run after the check's callback has returned. The
            // session is compared inside it, when it runs, so a game started while it waited in
            // the main thread's queue still cancels it.
            auto done = [session, status] {
                if (session == g_session) OnDependencies(status);
            };
            if (std::this_thread::get_id() == g_mainThread)
                done();
            else
                MainThread::Post(done);
        });
    }

    if (ConsentService* consent = Require(ConsentService::current(), "consent")) {
        consent->Initialize();
        // One refusal is enough: ads granted but analytics not still counts as missing.
        bool missing = !consent->adConsentGranted() || !consent->analyticsConsentGranted();
        // Asked once: a declined answer is remembered like a given one.
        if (consent->canShowDialog() && consent->userStatus() != ConsentUserStatus::DoesNotApply &&
            missing && !consent->answered())
            consent->ShowDialog();
    }
}

// Must run on the main thread, which the caller arranges. Only Available leads to the
// subscriptions; any other status leaves app-analytics without events while the other services
// carry on.
void Analytics::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Analytics: app-analytics dependencies are unresolved (") +
                   ToString(status) + "); it receives no events");
        return;
    }
    if (PublisherKit* kit = PublisherKit::current()) {
        kit->onGeneralEvent.Add(&LogAppAnalyticsEvent);
        kit->onAcquisitionEvent.Add(&LogAppAnalyticsEvent);
    }
}

void Analytics::ActivateSocial() {
    if (SocialAppEvents* social = SocialAppEvents::current()) social->ActivateApp();
    if (PublisherKit* kit = PublisherKit::current()) kit->onGeneralEvent.Add(&LogSocialEvent);
}

void Analytics::LogSocialEvent(const HubEvent& event) {
    SocialAppEvents* social = SocialAppEvents::current();
    if (social && social->initialized())
        social->LogAppEvent(event.name, std::nullopt, event.parameters);
}

// Only the event's name is forwarded; its parameters are not.
void Analytics::LogAttributionEvent(const HubEvent& event) {
    if (Attribution* attribution = Attribution::current()) attribution->TrackEvent({event.name});
}

// Tries the accepted types in turn. A 32-bit 7 is widened and leaves as a 64-bit 7; a value that
// matches no branch adds nothing, so the result can be shorter than the input.
std::vector<AppAnalyticsParameter> Analytics::ToAppParameters(const HubEvent& event) {
    std::vector<AppAnalyticsParameter> out;
    for (const ServiceParameter& p : event.parameters) {
        if (auto* s = std::get_if<std::string>(&p.value))
            out.push_back({p.name, *s});
        else if (auto* l = std::get_if<int64_t>(&p.value))
            out.push_back({p.name, *l});
        else if (auto* d = std::get_if<double>(&p.value))
            out.push_back({p.name, *d});
        else if (auto* i = std::get_if<int32_t>(&p.value))
            out.push_back({p.name, static_cast<int64_t>(*i)});
    }
    return out;
}

void Analytics::LogAppAnalyticsEvent(const HubEvent& event) {
    if (AppAnalytics* app = AppAnalytics::current())
        app->LogEvent(event.name, ToAppParameters(event));
}

void Analytics::Begin() {
    // Set even without a game-analytics service, since the durations reported later are measured
    // from it.
    levelStartTime = Time::time;
    if (auto* s = GameService()) s->ProgressionEvent(ProgressionStatus::Start, {level()});
}

// Call it before the stored level advances: every id takes its level at the moment of sending.
// With Begin at 12.0 and the clock at 47.5 on stored level 2, "Level:Time:level003" carries 35.5.
void Analytics::Complete(int reward, int sword, int factor, int score) {
    float duration = Time::time - levelStartTime;
    if (auto* s = GameService())
        s->ProgressionEvent(ProgressionStatus::Complete, {level()}, reward);
    Event("Level", "Time", duration);
    Event("Level", "Sword", static_cast<float>(sword));
    Event("Level", "Factor", static_cast<float>(factor));
    Event("Level", "Score", static_cast<float>(score));
}

// Leaves levelStartTime alone, so if the attempt goes on after a revive, a later Complete counts
// from the original start.
void Analytics::Fail() {
    Event("Time", "Fail", Time::time - levelStartTime);
    if (auto* s = GameService()) s->ProgressionEvent(ProgressionStatus::Fail, {level()}, 0);
}

void Analytics::Retry() {
    // Reported before the clock restarts; the other way round the duration would be zero. Begin at
    // 10, Retry at 25 and Fail at 31 report 15 and then 6.
    Event("Time", "Retry", Time::time - levelStartTime);
    levelStartTime = Time::time;
}

void Analytics::Earned(const std::string& item, int cost) {
    if (auto* s = GameService())
        s->ResourceEvent(ResourceFlow::Source, "Money", static_cast<float>(cost), "Earned", item);
    Event("Earned", item, static_cast<float>(cost));
}

// The cost is passed with its sign unchanged; Sink here, against Source in Earned, tells the
// direction.
void Analytics::Spent(const std::string& item, int cost) {
    if (auto* s = GameService())
        s->ResourceEvent(ResourceFlow::Sink, "Money", static_cast<float>(cost), "Spent", item);
    Event("Spent", item, static_cast<float>(cost));
}

// Joins the id with colons, so a colon inside either text would add a further part to it.
void Analytics::Event(const std::string& message, const std::string& param, float value) {
    if (auto* s = GameService()) s->DesignEvent(message + ":" + param + ":" + level(), value);
}

// For a button "Revive", earned sends "Ad:ReviveEarned:..." and "Ad:RewardEarned:..." plus the ad
// event; otherwise "Ad:Revive:..." and "Ad:Rewarded:..." go out and no ad event is sent.
void Analytics::Rewarded(const std::string& button, bool earned) {
    if (earned) {
        Event("Ad", button + "Earned", 0);
        Event("Ad", "RewardEarned", 0);
        if (auto* s = GameService())
            s->AdEvent(AdAction::Show, AdType::RewardedVideo, kAdSdkName, button);
    } else {
        Event("Ad", button, 0);
        Event("Ad", "Rewarded", 0);
    }
}

void Analytics::Interstitial(bool shown) {
    Event("Ad", shown ? "InterstitialShown" : "Interstitial", 0);
}

// The flag leaves the event as it is: the front reports false both when asking and on display.
void Analytics::Banner(bool /*shown*/) { Event("Ad", "BannerShown", 0); }
