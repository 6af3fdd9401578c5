/*
 * Checks what the game reports to its analytics services, from the text of single events up to
 * whole runs. The services write their lines as JSON into one shared log, which the helpers parse
 * and filter by service and kind. Tests of the wording use a bare store and services and set the
 * clock by hand; those of start-up, event forwarding, consent and a played level use the real
 * scene and step its frames. The clock, the level's start time, the store behind Data and the
 * current services are global, so each test has to set them up in order and leave none pointing at
 * an object that is gone.
 */
#include "services/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AnalyticsLines.h"
#include "GameFixture.h"
#include "content/AnalyticsContent.h"
#include "content/ContentFile.h"
#include "core/Data.h"
#include "economy/Shop.h"
#include "platform/app/MainThread.h"
#include "platform/log/Log.h"
#include "platform/services/PublisherKit.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
using Events = std::vector<std::string>;

// The vocabulary alone: the services and a store, no scene.
struct Vocabulary {
    Application app;
    MemoryStore store;
    Services services;
    std::vector<std::string> lines;

    // The level is the stored one, counted from zero. The sink is set before the service
    // initializes, and the lines are cleared afterwards, so a test sees only the events it caused.
    // The level's start time is reset because it is static and would carry over from an earlier
    // test.
    explicit Vocabulary(int level = 0) {
        store.Set("Level", level);
        Data::SetStore(&store);
        services.analyticsLog.SetSink([this](const std::string& line) { lines.push_back(line); });
        services.gameAnalytics.Initialize();
        lines.clear();
        Analytics::levelStartTime = 0.0f;
    }
    // Data keeps a pointer to the store, which is a member of this object, so it is detached
    // before the members are destroyed.
    ~Vocabulary() { Data::SetStore(nullptr); }
    Events events() const { return GameEvents(lines); }
};

// "service kind" of each line of the start-up services, in order.
Events StartUpLines(const std::vector<std::string>& lines) {
    // Keeps the order of the log. From the game service only the initialize line is taken, so that
    // ordinary game events do not mix with the start-up sequence; lines that are not JSON are
    // passed over.
    Events out;
    for (const std::string& text : lines) {
        auto line = Json::Parse(text);
        if (!line) continue;
        // Read without a check: each JSON line in the log has to carry both a service and a kind.
        std::string service = line->Find("service")->asString();
        std::string kind = line->Find("kind")->asString();
        if (service == "attribution" || service == "social" || service == "consent" ||
            service == "app" || (service == "game" && kind == "initialize"))
            out.push_back(service + " " + kind);
    }
    return out;
}

// Steps the scene through the services' start-up, the dependency check's hand-over included.
void StartServices(GameFixture& game) {
    // The first frame lets the kit start the services and with them the dependency check. Waiting
    // for the check comes next, and the two further frames run the continuation it handed to the
    // main thread. Without the wait, the result would depend on how fast the check finished.
    game.Step();
    game.services.appAnalytics.WaitForChecks();
    game.Step(2);
}

// Lines of `service` about the event `name`.
int CountEvents(const GameFixture& game, const std::string& service, const std::string& name) {
    // Compares raw text, so the kind must follow the service directly in the line. The name is
    // looked for in quotes anywhere in the line, which lets one helper serve the attribution
    // service too, where the name is written as the token.
    int count = 0;
    for (const std::string& line : game.analytics)
        if (line.find("\"service\":\"" + service + "\",\"kind\":\"event\"") != std::string::npos &&
            line.find("\"" + name + "\"") != std::string::npos)
            ++count;
    return count;
}

// Gives parsed copies of the matching lines in log order, so tests can look at single fields. Like
// StartUpLines it expects both keys on each JSON line.
std::vector<Json> LinesOf(const std::vector<std::string>& lines, const std::string& service,
                          const std::string& kind) {
    std::vector<Json> out;
    for (const std::string& text : lines) {
        auto line = Json::Parse(text);
        if (line && line->Find("service")->asString() == service &&
            line->Find("kind")->asString() == kind)
            out.push_back(*line);
    }
    return out;
}
}  // namespace

TEST(AnalyticsTest, LevelPartIsTheDisplayedNumberWithAtLeastThreeDigits) {
    struct Case {
        int stored;
        const char* id;
    };
    // The number is the stored level plus one, padded to three digits but not cut: 41 becomes 042,
    // and 999 becomes 1000 with four digits.
    for (const Case& c :
         {Case{0, "Player:Money:level001"}, Case{41, "Player:Money:level042"},
          Case{999, "Player:Money:level1000"}, Case{1233, "Player:Money:level1234"}}) {
        Vocabulary v(c.stored);
        Analytics::Event("Player", "Money", 2000);
        EXPECT_EQ(v.events(), (Events{std::string("design ") + c.id + " 2000"}));
    }
}

TEST(AnalyticsTest, CompleteSendsProgressionThenFourDesignEventsInOrder) {
    Vocabulary v;
    // The level's time is the clock minus this start: 12.5 - 10 = 2.5. The first argument goes out
    // as the progression's score, the others as the sword, factor and score events.
    Analytics::levelStartTime = 10.0f;
    Time::time = 12.5f;
    Analytics::Complete(1500, 7, 20, 300);
    EXPECT_EQ(v.events(),
              (Events{"progression complete level001 1500", "design Level:Time:level001 2.5",
                      "design Level:Sword:level001 7", "design Level:Factor:level001 20",
                      "design Level:Score:level001 300"}));
}

// The clock is moved by hand before each call. Begin at 1 and the failure at 4 give 3; the retry
// at 6 reports 5 and restarts the clock there. The failure at 7 then gives 1, and completing at
// 7.5 gives 1.5. Had the second failure reset the clock, the last would be 0.5; had the retry not
// done so, it would be 6.5.
TEST(AnalyticsTest, RetryRestartsTheClockAndReviveDoesNot) {
    Vocabulary v(2);
    Time::time = 1.0f;
    Analytics::Begin();
    Time::time = 4.0f;
    Analytics::Fail();
    Time::time = 6.0f;
    Analytics::Retry();
    Time::time = 7.0f;
    Analytics::Fail();  // then revived: nothing resets the clock
    Time::time = 7.5f;
    Analytics::Complete(10, 1, 2, 3);
    Events events = v.events();
    // Seven events up to the completion and four details after it. Asserted because the lines
    // below take a range of seven and read the eighth.
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(Events(events.begin(), events.begin() + 7),
              (Events{"progression start level003", "design Time:Fail:level003 3",
                      "progression fail level003 0", "design Time:Retry:level003 5",
                      "design Time:Fail:level003 1", "progression fail level003 0",
                      "progression complete level003 10"}));
    EXPECT_EQ(events[7], "design Level:Time:level003 1.5");
}

// One call makes two events of the same amount: a resource event, source for earning and sink for
// spending, and then a design event that also carries the level.
TEST(AnalyticsTest, EconomyEventsAreAResourceThenADesignEvent) {
    Vocabulary v;
    Analytics::Earned("Complete", 450);
    Analytics::Spent("Swords", 100000);
    EXPECT_EQ(
        v.events(),
        (Events{"resource source Money 450 Earned Complete", "design Earned:Complete:level001 450",
                "resource sink Money 100000 Spent Swords", "design Spent:Swords:level001 100000"}));
}

// For a rewarded ad, true means the reward was earned and sends three events, while false means it
// was asked for and sends two. For an interstitial, true adds "Shown" to the name. A banner sends
// the same text for both values, so its asking and its display can only be told apart by order or
// count.
TEST(AnalyticsTest, AdEvents) {
    Vocabulary v;
    Analytics::Rewarded("Mystery", true);
    Analytics::Rewarded("Mystery", false);
    Analytics::Interstitial(false);
    Analytics::Interstitial(true);
    Analytics::Banner(true);
    Analytics::Banner(false);
    EXPECT_EQ(v.events(),
              (Events{"design Ad:MysteryEarned:level001 0", "design Ad:RewardEarned:level001 0",
                      "ad show rewarded_video KestrowKit Mystery", "design Ad:Mystery:level001 0",
                      "design Ad:Rewarded:level001 0", "design Ad:Interstitial:level001 0",
                      "design Ad:InterstitialShown:level001 0", "design Ad:BannerShown:level001 0",
                      "design Ad:BannerShown:level001 0"}));
}

TEST(AnalyticsTest, StartUpWaitsForTheKitThenRunsInOrder) {
    GameFixtureOptions options;
    // The kit needs three frames, so after two of them nothing may have started. StartServices
    // steps the third and then the rest.
    options.services.kit.initFrames = 3;
    GameFixture game(options);
    game.Step(2);
    EXPECT_TRUE(StartUpLines(game.analytics).empty());
    StartServices(game);  // the kit, then the dependency check's continuation a frame later
    // The dependency check is begun in the middle of the sequence but its result comes from a
    // later frame, so "app status" is last although "app check" precedes the consent lines.
    EXPECT_EQ(StartUpLines(game.analytics),
              (Events{"attribution start", "social initialize", "game initialize", "app check",
                      "consent initialize", "consent dialog", "social activate", "app status"}));
    auto start = LinesOf(game.analytics, "attribution", "start");
    ASSERT_EQ(start.size(), 1u);
    // The token is the build's setting in assets/services.txt.
    EXPECT_EQ(start[0].Find("appToken")->asString(), "k7m2q9x4w1pz");
    EXPECT_EQ(start[0].Find("environment")->asString(), "production");
    EXPECT_EQ(start[0].Find("logLevel")->asString(), "info");
    EXPECT_TRUE(start[0].Find("sendInBackground")->asBool());
    EXPECT_TRUE(start[0].Find("hosted")->asBool());
}

TEST(AnalyticsTest, HubEventsAreForwardedByKind) {
    GameFixtureOptions options;
    options.services.ads.bannersDisabled = true;  // no impressions on the hub
    GameFixture game(options);
    StartServices(game);
    // Taken after start-up, so the start-up lines are left out of the comparison below.
    size_t from = game.analytics.size();
    PublisherKit* kit = PublisherKit::current();
    // One parameter of each kind the hub can carry here, so that the two receiving services can be
    // compared on the same event: the app service filters them and the social service does not.
    kit->RaiseGeneral({"level_up",
                       {{"count", int32_t(3)},
                        {"name", std::string("sabre")},
                        {"ratio", 0.5f},
                        {"missing", ServiceValue{}},
                        {"big", int64_t(1) << 40},
                        {"share", 0.25},
                        {"flag", true}}});
    kit->RaiseAcquisition({"install", {{"source", std::string("store")}}});
    // No frame is stepped between raising the events and copying the lines, so the services must
    // be called within the raise itself.
    std::vector<std::string> lines(game.analytics.begin() + static_cast<long>(from),
                                   game.analytics.end());

    auto app = LinesOf(lines, "app", "event");
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app[0].Find("name")->asString(), "level_up");
    // Four of the seven remain, in their order: the two integers, the text and the double. The
    // float, the empty value and the flag are dropped. The large integer is 2 to the power of 40
    // and must come through without being cut to 32 bits.
    EXPECT_EQ(app[0].Find("parameters")->Dump(),
              R"({"count":3,"name":"sabre","big":1099511627776,"share":0.25})");
    EXPECT_EQ(app[1].Find("name")->asString(), "install");

    auto social = LinesOf(lines, "social", "event");
    ASSERT_EQ(social.size(), 1u);  // the general event only, with its parameters as they are
    EXPECT_EQ(social[0].Find("name")->asString(), "level_up");
    EXPECT_EQ(social[0].Find("parameters")->size(), 7u);
    EXPECT_FALSE(social[0].Has("valueToSum"));

    auto attribution = LinesOf(lines, "attribution", "event");
    ASSERT_EQ(attribution.size(), 1u);  // the acquisition event only, by its name
    EXPECT_EQ(attribution[0].Find("token")->asString(), "install");
}

// Calls the conversion directly, without a scene. The 32-bit integer is widened to 64 bits, and
// the float and the empty value are left out rather than sent as something else, so two of four
// remain.
TEST(AnalyticsTest, ParameterConversionKeepsOnlyWhatTheAppServiceTakes) {
    HubEvent event{"e",
                   {{"count", int32_t(3)},
                    {"name", std::string("x")},
                    {"ratio", 0.5f},
                    {"missing", ServiceValue{}}}};
    auto converted = Analytics::ToAppParameters(event);
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].name, "count");
    EXPECT_EQ(std::get<int64_t>(converted[0].value), 3);
    EXPECT_EQ(converted[1].name, "name");
    EXPECT_EQ(std::get<std::string>(converted[1].value), "x");
}

TEST(AnalyticsTest, UnresolvedDependenciesLeaveOnlyTheAppServiceOut) {
    LogCapture log;
    GameFixtureOptions options;
    // The check ends without success, so the app service is never subscribed to the hub. The other
    // two do not depend on it and must still receive their events.
    options.services.appAnalytics.result = DependencyStatus::Missing;
    GameFixture game(options);
    StartServices(game);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    PublisherKit::current()->RaiseGeneral({"level_up", {}});
    PublisherKit::current()->RaiseAcquisition({"install", {}});
    EXPECT_EQ(game.CountAnalytics(R"("service":"app","kind":"event")"), 0);
    EXPECT_EQ(CountEvents(game, "social", "level_up"), 1);
    EXPECT_EQ(CountEvents(game, "attribution", "install"), 1);
}

TEST(AnalyticsTest, SocialEventsAreDroppedUntilItHasStarted) {
    GameFixtureOptions options;
    options.services.social.initFrames = -1;  // never
    GameFixture game(options);
    StartServices(game);
    // Raised after the rest of start-up has run, so the social service alone is not ready. Its
    // event is not logged, while the app service gets the same event as usual.
    PublisherKit::current()->RaiseGeneral({"level_up", {}});
    EXPECT_EQ(game.CountAnalytics(R"("service":"social","kind":"event")"), 0);
    EXPECT_EQ(game.CountAnalytics(R"("service":"social","kind":"activate")"), 0);
    EXPECT_EQ(CountEvents(game, "app", "level_up"), 1);
}

TEST(AnalyticsTest, ConsentDialogOpensOnlyWhenConsentIsMissingAndApplies) {
    struct Case {
        ConsentUserStatus status;
        bool granted;
        bool canShow;
        bool dialog;
    };
    // Three things must hold for the dialog: consent is not yet granted, the status is not
    // DoesNotApply, and a dialog can be shown. The first three rows vary the status among those
    // that ask; each of the last three breaks one condition.
    const Case cases[] = {
        {ConsentUserStatus::Applies, false, true, true},
        {ConsentUserStatus::Undetermined, false, true, true},
        {ConsentUserStatus::NotSet, false, true, true},
        {ConsentUserStatus::DoesNotApply, false, true, false},
        {ConsentUserStatus::Applies, true, true, false},
        {ConsentUserStatus::Applies, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ToString(c.status) << " granted " << c.granted << " canShow " << c.canShow);
        GameFixtureOptions options;
        options.services.consent.userStatus = c.status;
        options.services.consent.granted = c.granted;
        options.services.consent.canShowDialog = c.canShow;
        GameFixture game(options);
        game.Step(2);
        // The service is initialized once in each row, so a missing dialog comes from the
        // conditions and not from a service that never started.
        EXPECT_EQ(game.CountAnalytics(R"("service":"consent","kind":"initialize")"), 1);
        EXPECT_EQ(game.CountAnalytics(R"("service":"consent","kind":"dialog")"), c.dialog ? 1 : 0);
    }
}

namespace {
// An app-analytics service whose dependency check ends on a worker thread that calls back
// there, as a real one may.
class WorkerAppAnalytics : public AppAnalytics {
public:
    // Calls back on another thread but joins it before returning, so the callback has finished by
    // then and the test needs no waiting. A continuation that subscribed directly would do so on
    // that worker thread.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        std::thread worker([done] { done(DependencyStatus::Available); });
        worker.join();
        status_ = DependencyStatus::Available;
    }
    DependencyStatus status() const override { return status_; }
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>&) override {
        names.push_back(name);
    }
    // The names of the events that reached this service, in order; parameters are ignored.
    std::vector<std::string> names;

private:
    DependencyStatus status_ = DependencyStatus::Unknown;
};
}  // namespace

TEST(AnalyticsTest, ContinuationFromAWorkerSubscribesOnTheMainThread) {
    GameFixtureOptions options;
    options.services.ads.bannersDisabled = true;  // no impressions on the hub
    GameFixture game(options);
    WorkerAppAnalytics worker;
    // Has to happen before the first frame, because that is when the kit starts the analytics and
    // asks the current service for its check.
    AppAnalytics::setCurrent(&worker);
    game.Step();  // the kit starts the analytics; the worker hands its continuation over
    // Shows that the continuation was queued for the main thread rather than run by the worker.
    ASSERT_EQ(MainThread::pending(), 1u);
    // The subscription is still waiting in the queue, so this event must pass the service by. The
    // next frame runs the queue, and only then does "late" arrive.
    PublisherKit::current()->RaiseGeneral({"early", {}});
    game.Step();  // posted work runs at the start of the frame
    PublisherKit::current()->RaiseGeneral({"late", {}});
    EXPECT_EQ(worker.names, (std::vector<std::string>{"late"}));
    // The worker service is destroyed before the game when the test ends, so the scene's own
    // service is put back while both still exist.
    AppAnalytics::setCurrent(&game.services.appAnalytics);
}

TEST(AnalyticsTest, AttributionTokenIsReadFromTheSettingsFile) {
    struct Case {
        const char* text;
        const char* token;
        bool error;
    };
    // The accepted value has twelve characters, with letters in lower case. The upper-case one and
    // the one with eleven characters are refused with an empty result and an error. In the last
    // row the first line has no "=", which is reported, yet the reading goes on and finds the
    // value on the next line.
    const Case cases[] = {
        {"attributionToken=ab12cd34ef56\n", "ab12cd34ef56", false},
        {"# none here\nprivacy=https://example.org\n", "", true},
        {"attributionToken=AB12CD34EF56\n", "", true},
        {"attributionToken=ab12cd34ef5\n", "", true},
        {"attributionToken\nattributionToken=ab12cd34ef56\n", "ab12cd34ef56", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ContentFile file = ContentFile::FromText("services.txt", c.text);
        EXPECT_EQ(ReadAttributionToken(file), c.token);
        EXPECT_EQ(log.Contains(LogLevel::Error, "services.txt"), c.error);
    }
}

// Level 0 started, failed, retried and completed through the real scene: the events of each
// moment, in order, each with the first level's part.
TEST(AnalyticsTest, RunThatFailsRetriesAndCompletesReportsEachMoment) {
    GameFixtureOptions options;
    options.services.ads.bannersDisabled = true;
    // The interstitial asked for after the failure still sends its asking event but never
    // displays, so the expected list has one line for it and not two.
    options.services.ads.mode = AdMode::None;  // keep the interstitial's display out of it
    GameFixture game(options);
    StartServices(game);
    size_t from = game.analytics.size();

    game->Run();
    // Read back from the analytics rather than from the clock, because this is the value the later
    // times are measured from.
    float begunAt = Analytics::levelStartTime;
    game.StepSeconds(2.0f);
    // The clock is read right before each call with no frame between, so it equals the time the
    // event itself uses.
    float failedAt = Time::time;
    game->Fail();
    game.StepSeconds(1.0f);
    float retriedAt = Time::time;
    game->Retry();
    game.Step();
    game->Run();  // the same level again: no new start
    game.StepSeconds(3.0f);
    float completedAt = Time::time;
    // Set just before completing so that the last two expected lines have known numbers, whatever
    // happened during the run.
    game->player->score = 40;
    game->player->factor = 3;
    game->Complete();
    game.Step();

    // Formats a time the way the log does, so the comparison is not upset by how many digits a
    // float is written with.
    auto value = [](float v) { return Json::FromFloat(v).Dump(); };
    // The retry is still measured from the first start and then restarts the clock, so the level's
    // time counts from the retry. There is one start line for both runs. The counts and sums are
    // read from the game after the run, so the test does not depend on the catalogue's or tuning's
    // numbers.
    EXPECT_EQ(GameEvents(game.analytics, from),
              (Events{
                  "progression start level001",
                  "design Player:Money:level001 " + std::to_string(Data::money()),
                  "design Player:Swords:level001 " + std::to_string(game->swords->unlockedCount()),
                  "design Player:Skins:level001 " + std::to_string(game->skins->unlockedCount()),
                  "design Player:PowerUp:level001 " + std::to_string(Data::power()),
                  "design Player:FactorUp:level001 " + std::to_string(Data::factor()),
                  "design Time:Fail:level001 " + value(failedAt - begunAt),
                  "progression fail level001 0",
                  "design Ad:Interstitial:level001 0",
                  "design Time:Retry:level001 " + value(retriedAt - begunAt),
                  "progression complete level001 " + std::to_string(Data::levelMoney()),
                  "design Level:Time:level001 " + value(completedAt - retriedAt),
                  "design Level:Sword:level001 " + std::to_string(game->player->sword->power),
                  "design Level:Factor:level001 3",
                  "design Level:Score:level001 40",
              }));
    // Makes sure the start time was really taken from the running clock; left at zero, the
    // differences above would not show it.
    EXPECT_GT(begunAt, 0.0f);
}

// The windowed builds keep the privacy answer, a decline as much as an accept: the next launch
// does not ask again.
TEST(AnalyticsTest, TheConsentAnswerIsAskedOnceAcrossLaunches) {
    for (ConsentAnswer answer : {ConsentAnswer::Accept, ConsentAnswer::Decline}) {
        bool accept = answer == ConsentAnswer::Accept;
        SCOPED_TRACE(accept);
        GameFixtureOptions options;
        // Makes the fixture keep the answer in its store, from which the second launch is fed.
        options.rememberConsent = true;
        options.services.consent.autoAnswer = answer;
        std::map<std::string, int32_t> kept;
        {
            // The block ends the first game before the second is built, since the two would share
            // the global services and store. The snapshot is taken while the first store still
            // exists.
            GameFixture first(options);
            first.StepSeconds(1.0f);
            ASSERT_EQ(first.CountAnalytics(R"("service":"consent","kind":"dialog")"), 1);
            kept = first.store.Snapshot();
        }
        options.stored = kept;
        GameFixture again(options);
        again.StepSeconds(1.0f);
        EXPECT_EQ(again.CountAnalytics(R"("service":"consent","kind":"dialog")"), 0);
        // The remembered answer must keep its meaning: a decline comes back as not granted, and is
        // not merely a reason to skip the dialog.
        EXPECT_EQ(ConsentService::current()->adConsentGranted(), accept);
    }
}
