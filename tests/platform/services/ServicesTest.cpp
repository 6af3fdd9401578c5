#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/MainThread.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Records every callback of a request as "frame:what".
struct AdJournal {
    std::vector<std::string> entries;

    void Watch(AdRequest& r) {
        auto at = [this](const std::string& what) {
            entries.push_back(std::to_string(Time::frameCount) + ":" + what);
        };
        r.onLoaded.Add([at](const std::string&) { at("loaded"); });
        r.onLoadFailed.Add([at](const std::string&, int code, const std::string&) {
            at("loadFailed " + std::to_string(code));
        });
        r.onDisplayed.Add([at](const std::string&) { at("displayed"); });
        r.onDisplayFailed.Add(
            [at](const std::string&, int code) { at("displayFailed " + std::to_string(code)); });
        r.onClicked.Add([at](const std::string&) { at("clicked"); });
        r.onClosed.Add([at](const std::string&) { at("closed"); });
        r.onRewardReceived.Add([at](const std::string&, const AdReward& reward) {
            at("reward " + std::to_string(reward.amount));
        });
    }
};

class ServicesTest : public ::testing::Test {
protected:
    // The services come after the application, so they go first; both orders are safe.
    std::unique_ptr<Services> Make(ServicesOptions options = {}) {
        auto services = std::make_unique<Services>(std::move(options));
        services->analyticsLog.SetSink([this](const std::string& line) { lines.push_back(line); });
        services->Attach(app);
        return services;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }
    std::vector<std::string> LinesOfKind(const std::string& service, const std::string& kind) {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            auto json = Json::Parse(line);
            if (json && json->Find("service")->asString() == service &&
                json->Find("kind")->asString() == kind)
                out.push_back(line);
        }
        return out;
    }

    Application app;
    std::vector<std::string> lines;
};
}  // namespace

TEST_F(ServicesTest, RewardedModesAnswerInOrderFromTheFrameLoop) {
    // Shown in frame 1. Earn: the 1 s countdown is 60 frames after the display, the close comes
    // a frame after the reward. Close: shut after 0.5 s, no reward.
    struct Case {
        AdMode mode;
        std::vector<std::string> expected;
    } cases[] = {
        {AdMode::Earn, {"2:loaded", "2:displayed", "62:reward 1", "63:closed"}},
        {AdMode::Close, {"2:loaded", "2:displayed", "33:closed"}},
        {AdMode::Fail, {"2:displayFailed 3"}},
        {AdMode::None, {}},
    };
    for (const Case& c : cases) {
        ServicesOptions options;
        options.ads.mode = c.mode;
        auto services = Make(options);
        AdRequest rewarded(AdKind::Rewarded);
        AdJournal journal;
        journal.Watch(rewarded);
        Step();  // frame 1: initialised
        ASSERT_TRUE(services->ads.initialized());
        services->ads.ShowRewarded(rewarded, 4, "Double");
        EXPECT_TRUE(journal.entries.empty()) << "nothing may answer inside Show";
        EXPECT_EQ(rewarded.level, 4);
        Step(600);
        EXPECT_EQ(journal.entries, c.expected) << ToString(c.mode);
        EXPECT_FALSE(services->ads.card().visible);
        Time::Reset();
    }
}

TEST_F(ServicesTest, CardCountsDownAndClosesOnlyWhenAllowed) {
    ServicesOptions options = ServicesOptions::Windowed();
    options.ads.countdownSeconds = 1.0f;
    auto services = Make(options);
    AdRequest rewarded(AdKind::Rewarded, "unit-rv");
    AdJournal journal;
    journal.Watch(rewarded);
    Step();
    services->ads.ShowRewarded(rewarded, 0, "Revive");
    EXPECT_FALSE(services->ads.card().visible);  // not before it is displayed
    Step(31);
    AdCard card = services->ads.card();
    EXPECT_TRUE(card.visible);
    EXPECT_EQ(card.kind, AdKind::Rewarded);
    EXPECT_EQ(card.placement, "Revive");
    EXPECT_EQ(card.adUnitId, "unit-rv");
    EXPECT_NEAR(card.secondsLeft, 0.5f, 1e-3f);
    EXPECT_FALSE(card.canClose);
    EXPECT_FALSE(services->ads.CloseCard());
    services->ads.ClickCard();
    Step(30);
    EXPECT_EQ(journal.entries.back(), "62:reward 1");
    EXPECT_TRUE(services->ads.card().canClose);  // the card waits for the player
    Step(100);
    EXPECT_TRUE(services->ads.card().visible);
    EXPECT_TRUE(services->ads.CloseCard());
    EXPECT_FALSE(services->ads.card().visible);
    Step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"2:loaded", "2:displayed", "33:clicked",
                                                         "62:reward 1", "163:closed"}));

    // Close mode: the close button works at once and there is never a reward.
    services->ads.settings().mode = AdMode::Close;
    journal.entries.clear();
    services->ads.ShowRewarded(rewarded, 0);
    Step();
    EXPECT_TRUE(services->ads.card().canClose);
    EXPECT_TRUE(services->ads.CloseCard());
    Step(120);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"164:loaded", "164:displayed", "165:closed"}));
}

TEST_F(ServicesTest, InterstitialsNeverRewardAndObeyTheServiceRules) {
    ServicesOptions options;
    options.ads.interstitialMinLevel = 2;
    options.ads.interstitialIntervalSeconds = 5.0f;
    auto services = Make(options);
    AdRequest interstitial(AdKind::Interstitial);
    AdRequest rewarded(AdKind::Rewarded);
    AdJournal journal, other;
    journal.Watch(interstitial);
    other.Watch(rewarded);
    Step();
    services->ads.ShowInterstitial(interstitial, 1);  // below the minimum level: declined
    Step(10);
    EXPECT_TRUE(journal.entries.empty());
    services->ads.ShowInterstitial(interstitial, 2);
    Step();
    services->ads.ShowRewarded(rewarded, 2);  // while the interstitial is up
    Step(120);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"12:loaded", "12:displayed", "73:closed"}));
    EXPECT_EQ(other.entries, (std::vector<std::string>{"13:displayFailed 4"}));
    services->ads.ShowInterstitial(interstitial, 3);  // 2 s after the last one: too soon
    Step(10);
    EXPECT_EQ(journal.entries.size(), 3u);
    EXPECT_EQ(LinesOfKind("ads", "declined").size(), 2u);
}

TEST_F(ServicesTest, RequestGoneWhileItsAdIsUpHearsNothing) {
    auto services = Make();
    int calls = 0;
    Step();
    {
        AdRequest rewarded(AdKind::Rewarded);
        rewarded.onRewardReceived.Add([&](const std::string&, const AdReward&) { ++calls; });
        rewarded.onClosed.Add([&](const std::string&) { ++calls; });
        services->ads.ShowRewarded(rewarded, 0);
        Step(10);
        EXPECT_TRUE(services->ads.card().visible);
    }
    Step(120);  // the card runs out; nothing is delivered to the dead request
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(services->ads.card().visible);

    // A reward callback that shows the next ad does not get its new ad closed under it.
    AdRequest rewarded(AdKind::Rewarded);
    AdJournal journal;
    journal.Watch(rewarded);
    bool again = true;
    rewarded.onRewardReceived.Add([&](const std::string&, const AdReward&) {
        if (!again) return;
        again = false;
        services->ads.CloseCard();
        services->ads.ShowRewarded(rewarded, 0);
    });
    services->ads.ShowRewarded(rewarded, 0);
    Step(200);
    int rewards = 0, closes = 0;
    for (const std::string& e : journal.entries) {
        rewards += e.find("reward") != std::string::npos;
        closes += e.find("closed") != std::string::npos;
    }
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(closes, 2);
}

TEST_F(ServicesTest, StartUpOrderAndNeverInitialising) {
    ServicesOptions options;
    options.kit.initFrames = 3;
    options.ads.initFrames = 3;
    auto services = Make(options);
    std::vector<std::string> order;
    services->remoteConfig.WhenFetched([&] { order.push_back("fetched"); });
    services->ads.WhenInitialized([&] { order.push_back("ads"); });
    services->kit.WhenInitialized(
        [&] { order.push_back("kit " + std::to_string(Time::frameCount)); });
    Step(2);
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"kit 3", "ads", "fetched"}));
    services->ads.WhenInitialized([&] { order.push_back("late"); });  // runs at once
    EXPECT_EQ(order.back(), "late");
    services.reset();

    options.kit.initFrames = -1;
    options.ads.initFrames = -1;
    services = Make(options);
    bool heard = false;
    services->kit.WhenInitialized([&] { heard = true; });
    services->ads.WhenInitialized([&] { heard = true; });
    AdRequest rewarded(AdKind::Rewarded);
    AdJournal journal;
    journal.Watch(rewarded);
    services->ads.ShowRewarded(rewarded, 0);
    Step(300);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(services->remoteConfig.fetched());
    EXPECT_EQ(journal.entries.size(), 1u);
    EXPECT_NE(journal.entries[0].find("displayFailed 2"), std::string::npos);
}

TEST_F(ServicesTest, BannerShowsHidesAndHonoursTheSwitch) {
    auto services = Make();
    AdRequest banner(AdKind::Banner);
    AdJournal journal;
    journal.Watch(banner);
    Step();
    services->ads.ShowBanner(banner);
    services->ads.ShowBanner(banner);  // already asked for: once only
    Step();
    EXPECT_TRUE(services->ads.bannerVisible());
    services->ads.HideBanner();
    EXPECT_FALSE(services->ads.bannerVisible());
    Step();
    services->ads.setBannersDisabled(true);
    services->ads.ShowBanner(banner);
    Step(5);
    EXPECT_FALSE(services->ads.bannerVisible());
    services->ads.setBannersDisabled(false);
    services->ads.settings().mode = AdMode::Fail;
    services->ads.ShowBanner(banner);
    Step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"2:loaded", "2:displayed", "3:closed",
                                                         "9:loadFailed 1", "9:displayFailed 3"}));
}

TEST_F(ServicesTest, ImpressionsAndRewardsReachTheHubWithTypedParameters) {
    auto services = Make();
    std::vector<HubEvent> general, acquisition;
    services->kit.onGeneralEvent.Add([&](const HubEvent& e) { general.push_back(e); });
    services->kit.onAcquisitionEvent.Add([&](const HubEvent& e) { acquisition.push_back(e); });
    AdRequest rewarded(AdKind::Rewarded);
    Step();
    services->ads.ShowRewarded(rewarded, 7, "Fever");
    Step(100);
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general[0].name, "ad_impression");
    bool sawLevel = false;
    for (const ServiceParameter& p : general[0].parameters) {
        if (p.name == "level") {
            sawLevel = true;
            EXPECT_EQ(std::get<int32_t>(p.value), 7);
        }
        if (p.name == "placement") {
            EXPECT_EQ(std::get<std::string>(p.value), "Fever");
        }
    }
    EXPECT_TRUE(sawLevel);
    ASSERT_EQ(acquisition.size(), 1u);
    EXPECT_EQ(acquisition[0].name, "ad_reward");
    EXPECT_EQ(LinesOfKind("kit", "general").size(), 1u);
}

TEST_F(ServicesTest, RemoteConfigTakesTextsAndSurvivesBadJson) {
    SimulatedRemoteConfig config;
    std::string value;
    EXPECT_FALSE(config.initialized());
    EXPECT_FALSE(config.TryGet("playerSpeed", value));

    LogCapture log;
    ASSERT_TRUE(config.Load(R"({"playerSpeed": "8", "obstacleChanceMin": -20, "showUnlock": "",
                                "bonusForRV": true, "nested": {"a": 1}, "culture": "en-US"})",
                            "remote.json"));
    EXPECT_EQ(config.keys(), (std::vector<std::string>{"playerSpeed", "obstacleChanceMin",
                                                       "showUnlock", "bonusForRV", "culture"}));
    ASSERT_TRUE(config.TryGet("obstacleChanceMin", value));
    EXPECT_EQ(value, "-20");
    ASSERT_TRUE(config.TryGet("bonusForRV", value));
    EXPECT_EQ(value, "true");
    ASSERT_TRUE(config.TryGet("showUnlock", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(config.TryGet("missing", value));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"nested\""));

    const char* bad[] = {"{\"playerSpeed\": \"8\",", "[\"playerSpeed\"]", "", "\xFF"};
    for (const char* text : bad) {
        log.Clear();
        EXPECT_FALSE(config.Load(text, "remote.json")) << text;
        EXPECT_TRUE(config.keys().empty()) << text;
        EXPECT_FALSE(config.TryGet("playerSpeed", value));
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("remote.json"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains("line 1, column 1"));  // the position of the stray byte
}

TEST_F(ServicesTest, DependencyCheckContinuesOnTheMainThreadAtTheNextFrame) {
    ServicesOptions options;
    options.appAnalytics.checkMilliseconds = 5;
    auto services = Make(options);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int64_t ranInFrame = -1;
    DependencyStatus heard = DependencyStatus::Unknown;
    Step();
    services->appAnalytics.CheckAndFixDependencies([&](DependencyStatus status) {
        ranOn = std::this_thread::get_id();
        ranInFrame = Time::frameCount;
        heard = status;
    });
    services->appAnalytics.WaitForChecks();  // the worker has finished and posted
    EXPECT_EQ(ranInFrame, -1);
    EXPECT_EQ(services->appAnalytics.status(), DependencyStatus::Unknown);
    services->appAnalytics.LogEvent("early", {});  // dropped: not available yet
    Step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(ranInFrame, 2);
    EXPECT_EQ(heard, DependencyStatus::Available);
    EXPECT_EQ(services->appAnalytics.status(), DependencyStatus::Available);
    services->appAnalytics.LogEvent("ad_impression", {{"level", int64_t{4}}, {"ad", "x"}});
    auto events = LinesOfKind("app", "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], R"({"service":"app","kind":"event","name":"ad_impression",)"
                         R"("parameters":{"level":4,"ad":"x"}})");
}

TEST_F(ServicesTest, DependencyCheckEndsAtTheNextFrameHoweverLongTheWorkerTakes) {
    // Which events get through must not depend on how busy the machine is: the frame after the
    // request waits for a slow worker instead of going on without it.
    ServicesOptions options;
    options.appAnalytics.checkMilliseconds = 60;
    auto services = Make(options);
    int64_t ranInFrame = -1;
    Step();
    services->appAnalytics.CheckAndFixDependencies(
        [&](DependencyStatus) { ranInFrame = Time::frameCount; });
    Step();
    EXPECT_EQ(ranInFrame, 2);
    EXPECT_EQ(services->appAnalytics.status(), DependencyStatus::Available);
}

TEST_F(ServicesTest, DependencyCheckOutlivedByItsService) {
    // The continuation is still queued when the service goes; it must not touch it.
    DependencyStatus heard = DependencyStatus::Unknown;
    {
        SimulatedAppAnalytics service({DependencyStatus::Missing, 0});
        service.CheckAndFixDependencies([&](DependencyStatus status) { heard = status; });
    }
    Step();
    EXPECT_EQ(heard, DependencyStatus::Missing);
}

TEST_F(ServicesTest, BrowserOpensOnlyWellFormedHttpsAddresses) {
    std::vector<std::string> opened;
    ServicesOptions options;
    options.browserOpener = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    auto services = Make(options);
    const char* accepted[] = {
        "https://example.com",
        "https://example.com/privacy",
        "https://sub.example-games.co.uk:8443/a/b?x=1&y=%20z#top",
        "https://example.com/p~_.@:+,=-",
    };
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JAVASCRIPT:alert(1)",
        "http://example.com",
        "HTTPS://example.com",
        "-https://example.com",
        "--help",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\"quoted\"",
        "https://example.com/it's",
        "https://example.com/`id`",
        "https://example.com/$(id)",
        "https://example.com/a;b",
        "https://example.com/a!b*c",
        "https://example.com/\nsecond",
        "https://example.com/\x7F",
        std::string("https://example.com/\0x", 21),
        "https://example.com/a\\b",
        "https://example.com/<script>",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://user:pass@example.com/",
        "https://-example.com/",
        "https://example..com/",
        "https://example.com:0/",
        "https://example.com:99999/",
        "https://",
        "https:///path",
        "https://exa mple.com",
        "https://example.com/\xC3\xA9",
        "https://example.com/#a#b",
        "https://example.com/" + std::string(3000, 'a'),
        "",
    };
    for (const char* address : accepted) EXPECT_TRUE(services->browser.Open(address)) << address;
    LogCapture log;
    for (const std::string& address : refused) {
        EXPECT_FALSE(services->browser.Open(address)) << address;
        EXPECT_FALSE(SystemBrowser::IsSafeAddress(address)) << address;
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.lines().size(), std::size(refused));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to open \"file:///etc/passwd\""));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "control characters are escaped";
    EXPECT_EQ(LinesOfKind("browser", "refused").size(), std::size(refused));

    // Without an opener nothing is opened, and the refusal rules still hold.
    SystemBrowser bare;
    EXPECT_FALSE(bare.Open("https://example.com"));
}

TEST_F(ServicesTest, ConsentDialogAnswersAndRemembers) {
    MemoryStore store;
    ServicesOptions options;
    options.consent.store = &store;
    auto services = Make(options);
    EXPECT_FALSE(services->consent.canShowDialog());  // before Initialize
    services->consent.Initialize();
    EXPECT_EQ(services->consent.userStatus(), ConsentUserStatus::Applies);
    EXPECT_FALSE(services->consent.adConsentGranted());
    int closed = 0;
    services->consent.ShowDialog([&] { ++closed; });
    EXPECT_TRUE(services->consent.dialogOpen());
    Step(29);
    EXPECT_TRUE(services->consent.dialogOpen());
    Step();  // 0.5 s: the automatic answer
    EXPECT_FALSE(services->consent.dialogOpen());
    EXPECT_TRUE(services->consent.analyticsConsentGranted());
    EXPECT_EQ(closed, 0);  // from the frame loop, a frame later
    Step();
    EXPECT_EQ(closed, 1);
    services.reset();

    // The stored answer is read at the next start; a dialog without auto answer waits.
    options.consent.autoAnswer = ConsentAnswer::None;
    services = Make(options);
    services->consent.Initialize();
    EXPECT_TRUE(services->consent.adConsentGranted());
    services->consent.ShowDialog();
    Step(600);
    EXPECT_TRUE(services->consent.dialogOpen());
    services->consent.AnswerDialog(false);
    EXPECT_FALSE(services->consent.adConsentGranted());
    EXPECT_EQ(store.Get("Consent.Granted", -1), 0);
}

TEST_F(ServicesTest, SocialServiceInitialisesLaterAndDropsEarlyEvents) {
    auto services = Make();
    int completions = 0;
    services->social.LogAppEvent("early", std::nullopt, {});
    services->social.Initialize([&] { ++completions; });
    EXPECT_FALSE(services->social.initialized());
    Step();
    EXPECT_EQ(completions, 1);
    services->social.Initialize([&] { ++completions; });  // already up: still called back
    EXPECT_EQ(completions, 1);
    Step();
    EXPECT_EQ(completions, 2);
    services->social.ActivateApp();
    services->social.LogAppEvent("ad_impression", 1.5f,
                                 {{"count", int32_t{3}}, {"name", std::string("x")}});
    auto events = LinesOfKind("social", "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], R"({"service":"social","kind":"event","name":"ad_impression",)"
                         R"("valueToSum":1.5,"parameters":{"count":3,"name":"x"}})");
}

TEST_F(ServicesTest, EveryServiceWritesOneValidJsonLinePerCall) {
    MemoryStore store;
    ServicesOptions options;
    options.consent.store = &store;
    options.browserOpener = [](const std::string&) { return true; };
    auto services = Make(options);
    NewObject("Attribution")->AddComponent<AttributionHost>();
    Step();

    GameAnalytics& game = services->gameAnalytics;
    game.DesignEvent("Player:Money:level001", 2000.0f);  // held until Initialize
    EXPECT_TRUE(LinesOfKind("game", "design").empty());
    game.ConfigureBuild("1.0");
    game.Initialize();
    game.ProgressionEvent(ProgressionStatus::Complete, {"level001"}, 1500);
    game.ProgressionEvent(ProgressionStatus::Start, {"a", "b", "c", "d"});  // refused
    game.ResourceEvent(ResourceFlow::Sink, "Money", 2000.0f, "Spent", "Length");
    game.DesignEvent("Level:Time:level001", 12.3f);
    game.DesignEvent("Ad:Revive:level001");
    game.AdEvent(AdAction::Show, AdType::RewardedVideo, "KitName", "Mystery \"quoted\"\n");

    AttributionConfig config;
    config.appToken = "abcdef012345";
    config.environment = AttributionEnvironment::Production;
    config.sendInBackground = true;
    services->attribution.TrackEvent({"before"});  // not started: dropped
    services->attribution.Start(config);
    services->attribution.TrackEvent({"ad_reward"});
    services->kit.RaiseGeneral({"custom",
                                {{"missing", std::monostate{}},
                                 {"ratio", 0.5f},
                                 {"big", int64_t{1} << 40},
                                 {"on", false},
                                 {"text", std::string("\xFF")}}});
    services->consent.Initialize();
    services->consent.ShowDialog();
    services->consent.AnswerDialog(true);
    services->review.RequestReview();
    services->browser.Open("https://example.com/privacy");
    services->browser.Open("javascript:alert(1)");
    services->appAnalytics.CheckAndFixDependencies(nullptr);
    services->appAnalytics.WaitForChecks();
    Step();
    AdRequest interstitial(AdKind::Interstitial);
    interstitial.Load();
    services->ads.ShowInterstitial(interstitial, 3);
    Step(3);

    ASSERT_FALSE(lines.empty());
    std::vector<std::string> services_seen;
    for (const std::string& line : lines) {
        JsonError error;
        auto json = Json::Parse(line, &error);
        ASSERT_TRUE(json.has_value()) << line << ": " << error.ToString();
        ASSERT_TRUE(json->isObject()) << line;
        ASSERT_GE(json->keys().size(), 2u) << line;
        EXPECT_EQ(json->keys()[0], "service") << line;
        EXPECT_EQ(json->keys()[1], "kind") << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        services_seen.push_back(json->at(0).asString());
    }
    for (const char* name :
         {"kit", "game", "attribution", "consent", "review", "browser", "app", "ads"})
        EXPECT_NE(std::find(services_seen.begin(), services_seen.end(), name), services_seen.end())
            << name;

    auto design = LinesOfKind("game", "design");
    ASSERT_EQ(design.size(), 3u);
    EXPECT_EQ(design[0], R"({"service":"game","kind":"design","id":"Player:Money:level001",)"
                         R"("value":2000})");
    EXPECT_EQ(design[1], R"({"service":"game","kind":"design","id":"Level:Time:level001",)"
                         R"("value":12.3})");
    EXPECT_EQ(LinesOfKind("game", "progression"),
              (std::vector<std::string>{R"({"service":"game","kind":"progression",)"
                                        R"("status":"complete","id":"level001","score":1500})"}));
    EXPECT_EQ(LinesOfKind("attribution", "event").size(), 1u);
    // Typed hub parameters; a broken byte in a text comes out as U+FFFD, not as a broken line.
    auto hub = LinesOfKind("kit", "general");
    ASSERT_EQ(hub.size(), 2u);  // ours, then the interstitial's impression
    EXPECT_EQ(hub[0], R"({"service":"kit","kind":"general","name":"custom","parameters":)"
                      R"({"missing":null,"ratio":0.5,"big":1099511627776,"on":false,"text":")"
                      "\xEF\xBF\xBD\"}}");
}

TEST_F(ServicesTest, AttributionRefusesAMalformedAppToken) {
    SimulatedAttribution attribution;
    LogCapture log;
    for (const char* token : {"abcdef01234", "abcdef0123456", "ABCDEF012345", "abcdef-12345"}) {
        attribution.Start({token});
        EXPECT_FALSE(attribution.started()) << token;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "app token"));
    attribution.Start({"abcdef012345"});
    EXPECT_TRUE(attribution.started());
}

TEST_F(ServicesTest, AnalyticsLogFileGetsOneLinePerWrite) {
    TempFolder folder;
    ServicesOptions options;
    options.analyticsLogFile = folder / "analytics.jsonl";
    {
        Services services(options);
        services.gameAnalytics.Initialize();
        services.gameAnalytics.DesignEvent("Ad:Rewarded:level001", 0.0f);
    }
    EXPECT_EQ(TempFolder::Read(folder / "analytics.jsonl"),
              "{\"service\":\"game\",\"kind\":\"initialize\"}\n"
              "{\"service\":\"game\",\"kind\":\"design\",\"id\":\"Ad:Rewarded:level001\","
              "\"value\":0}\n");
    LogCapture log;
    AnalyticsLog unwritable;
    EXPECT_FALSE(unwritable.OpenFile(folder / "missing/analytics.jsonl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
    EXPECT_FALSE(unwritable.enabled());
}

TEST_F(ServicesTest, OptionsFromTheCommandLine) {
    TempFolder folder;
    TempFolder::Write(folder / "remote.json", R"({"playerSpeed":"8"})");
    ServicesOptions options;
    std::string error;
    struct Case {
        const char* option;
        std::string value;
        bool ok;
    } cases[] = {
        {"--ads", "close", true},
        {"--ads", "sometimes", false},
        {"--ad-countdown", "0.25", true},
        {"--ad-countdown", "-1", false},
        {"--kit-init-frames", "-1", true},
        {"--kit-init-frames", "3x", false},
        {"--consent", "decline", true},
        {"--app-analytics", "missing", true},
        {"--app-analytics", "maybe", false},
        {"--banners-disabled", "1", true},
        {"--remote-config", folder / "remote.json", true},
        {"--remote-config", folder / "absent.json", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(options.ApplyOption(c.option, c.value, error), c.ok) << c.option << c.value;
        EXPECT_EQ(error.empty(), c.ok) << c.option << " " << c.value;
        EXPECT_TRUE(ServicesOptions::TakesOption(c.option));
    }
    EXPECT_FALSE(options.ApplyOption("--level", "3", error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(options.ads.mode, AdMode::Close);
    EXPECT_EQ(options.kit.initFrames, -1);
    EXPECT_EQ(options.appAnalytics.result, DependencyStatus::Missing);
    Services services(options);
    std::string value;
    EXPECT_TRUE(services.remoteConfig.TryGet("playerSpeed", value));
    EXPECT_EQ(value, "8");
}
