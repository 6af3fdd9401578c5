/*
 * Drives the game's ad front against the scene's ads service and checks what comes out: which
 * callbacks run, which analytics events are sent and which log lines appear. The ad mode decides
 * how the service answers, by paying out, closing early, failing or staying silent. Unless ads are
 * turned off, answers arrive only while frames are stepped, so a test makes its request, steps the
 * game and then compares. Events are reported once when an ad is asked for and again when it is
 * displayed, which is why the same text can appear twice in an expected list.
 */
#include "services/Ad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsLines.h"
#include "GameFixture.h"
#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/services/AdRequest.h"

namespace {
using Events = std::vector<std::string>;

// The real scene with its ad front, the services started and the banner kept out of the way
// unless a test asks for it.
struct AdFixture {
    // Declared first because the ad front belongs to this scene and the constructor reads both the
    // front and the log from it.
    GameFixture game;
    Ad* ad = nullptr;
    size_t mark = 0;

    // Two frames let the services start before the front is fetched. The mark is taken last, so
    // events() leaves out whatever start-up reported.
    explicit AdFixture(std::map<std::string, int32_t> stored = {}, AdMode mode = AdMode::Earn,
                       bool banners = false)
        : game(Options(std::move(stored), mode, banners)) {
        game.Step(2);
        ad = Ad::active();
        mark = game.analytics.size();
    }
    // The game-analytics events since the fixture was ready.
    Events events() const { return GameEvents(game.analytics, mark); }
    // Searches the raw line text, so it relies on the kind following the service directly; the
    // closing quote keeps "show" from matching a longer kind. The mark is not applied, so tests
    // take a count before and compare the difference.
    int AdServiceLines(const std::string& kind) const {
        return game.CountAnalytics(R"("service":"ads","kind":")" + kind + "\"");
    }

private:
    // Static because it runs while the game member is being constructed, before the rest of the
    // fixture exists.
    static GameFixtureOptions Options(std::map<std::string, int32_t> stored, AdMode mode,
                                      bool banners) {
        GameFixtureOptions o;
        o.stored = std::move(stored);
        o.services.ads.mode = mode;
        o.services.ads.bannersDisabled = !banners;
        o.services.ads.interstitialMinLevel = 0;  // the front's lines on level 0, not the pacing
        return o;
    }
};
}  // namespace

// Banners are switched on here so that their absence comes from the stored "NoAd" and not from the
// service's own switch.
TEST(AdTest, NoAdsRunsTheRewardAtOnceAndAsksForNothing) {
    AdFixture f({{"NoAd", 1}}, AdMode::Earn, true);
    int shownBefore = f.AdServiceLines("show");
    int runs = 0;
    f.ad->ShowRewarded("Revive", [&] { ++runs; });
    EXPECT_EQ(runs, 1);  // inside the call
    EXPECT_TRUE(f.ad->button.empty());
    EXPECT_EQ(f.ad->pending(), 0);
    f.ad->ShowRewarded("Revive", nullptr);  // an empty action is fine
    f.ad->ShowInterstitial();
    f.ad->ShowBanner();
    // With ads off CheckBanner hides the banner instead of showing it, so exactly one more hide
    // line is expected while the count of show lines stays put.
    int hidesBefore = f.AdServiceLines("hide");
    f.ad->CheckBanner();
    f.game.StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.AdServiceLines("show"), shownBefore);
    EXPECT_EQ(f.AdServiceLines("hide"), hidesBefore + 1);
    EXPECT_EQ(f.game.CountAnalytics("\"Ad:"), 0);
}

// Any value but 1 must leave ads on. With 2 stored the reward does not run inside the call, and
// the two events of an ordinary request are sent.
TEST(AdTest, OnlyOneMeansNoAds) {
    AdFixture f({{"NoAd", 2}});
    int runs = 0;
    f.ad->ShowRewarded("Revive", [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(f.events(), (Events{"design Ad:Revive:level001 0", "design Ad:Rewarded:level001 0"}));
}

TEST(AdTest, EarnedRewardSendsItsFiveEventsAndRunsOnce) {
    AdFixture f({{"Level", 4}});
    int runs = 0, ends = 0;
    f.ad->ShowRewarded(
        "Double", [&] { ++runs; }, [&] { ++ends; });
    // Kept so that a late reward can be raised on this same request further down. The front lets
    // go of it once the ad has closed.
    AdRequest* request = f.ad->rewarded();
    ASSERT_TRUE(request);
    // Stops at the frame that brings the reward, with 120 frames as the limit. The ad is still
    // open at that point, so the request can still be used below.
    for (int i = 0; i < 120 && runs == 0; ++i) f.game.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.events(), (Events{
                              "design Ad:Double:level005 0",
                              "design Ad:Rewarded:level005 0",
                              "design Ad:Double:level005 0",  // displayed
                              "design Ad:Rewarded:level005 0",
                              "design Ad:DoubleEarned:level005 0",
                              "design Ad:RewardEarned:level005 0",
                              "ad show rewarded_video KestrowKit Double",
                          }));
    EXPECT_EQ(f.ad->pending(), 0);

    // A second reward for the same request is still reported, and runs nothing.
    size_t before = f.game.analytics.size();
    // Raised by hand, as a service that reports twice would do. The three earned events are sent
    // again, but the action was used up by the first reward, so the run count stays at 1.
    request->onRewardReceived.Invoke("late", AdReward{});
    EXPECT_EQ(GameEvents(f.game.analytics, before).size(), 3u);
    f.game.StepSeconds(1.0f);  // closed after its reward: no end
    EXPECT_EQ(runs, 1);
    // The end callback is for requests that did not pay out. After a reward, closing must not call
    // it, or the caller would be answered twice.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(f.ad->rewarded());
}

// Each request ends once, one way; the end is what gives the caller its screen back.
TEST(AdTest, RequestsThatDoNotPayOutRunTheirEndOnceAndNeverTheReward) {
    struct Case {
        AdMode mode;
        float endsAt;  // seconds, within a frame or so
        const char* line;
    };
    const Case cases[] = {
        {AdMode::Close, 0.5f, "Closed Rewarded Ad :: Ad Unit ID = test-rewarded"},
        {AdMode::Fail, 0.15f, "Failed To Display Rewarded Ad :: Error = 3 :: Ad Unit ID = "},
        {AdMode::None, 5.0f, "was never shown; given up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        LogCapture log;
        AdFixture f({}, c.mode);
        int runs = 0, ends = 0;
        f.ad->ShowRewarded(
            "Revive", [&] { ++runs; }, [&] { ++ends; });
        EXPECT_EQ(ends, 0);  // answers come from the frame loop
        // Brackets the expected moment by 0.15 seconds on each side: a closed ad has not ended at
        // 0.35 seconds and has by 0.65, and one that is never shown is given up between 4.85 and
        // 5.15. For the failing ad the first stretch is zero seconds long.
        f.game.StepSeconds(c.endsAt - 0.15f);
        EXPECT_EQ(ends, 0);
        f.game.StepSeconds(0.3f);
        EXPECT_EQ(ends, 1);
        // Six more seconds also run past the five-second limit for an ad that never shows, so a
        // limit still counting after a close or a failure would show up as a second end.
        f.game.StepSeconds(6.0f);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(f.ad->pending(), 0);
        EXPECT_TRUE(log.Contains(c.mode == AdMode::None   ? LogLevel::Warning
                                 : c.mode == AdMode::Fail ? LogLevel::Error
                                                          : LogLevel::Info,
                                 c.line));
        Events asked{"design Ad:Revive:level001 0", "design Ad:Rewarded:level001 0"};
        // A closed ad was displayed first, so the pair of events is sent a second time. A failed
        // or silent one never reached the display and keeps the asking pair only.
        if (c.mode == AdMode::Close) asked = {asked[0], asked[1], asked[0], asked[1]};
        EXPECT_EQ(f.events(), asked);
    }
}

// Two requests overlap, each with its own callbacks. The second is refused because the service is
// busy, so its end runs first; the first then pays out to its own caller. "power ended" must not
// appear, since that request earned its reward.
TEST(AdTest, ASecondRequestCannotTakeTheFirstOnesReward) {
    LogCapture log;
    AdFixture f;
    std::vector<std::string> ran;
    f.ad->ShowRewarded(
        "PowerUp", [&] { ran.push_back("power"); }, [&] { ran.push_back("power ended"); });
    f.ad->ShowRewarded(
        "FactorUp", [&] { ran.push_back("factor"); }, [&] { ran.push_back("factor ended"); });
    f.game.StepSeconds(2.0f);
    // The service was still busy with the first one when the second came.
    EXPECT_EQ(ran, (std::vector<std::string>{"factor ended", "power"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Failed To Display Rewarded Ad :: Error = 4 :: Ad Unit ID = "
                             "test-rewarded"));
    EXPECT_EQ(f.game.CountAnalytics("Ad:PowerUpEarned:"), 1);
    EXPECT_EQ(f.game.CountAnalytics("Ad:FactorUpEarned:"), 0);
}

TEST(AdTest, DisplayFailuresAreErrorLinesAndChangeNothing) {
    LogCapture log;
    // Banners are enabled so that the banner request reaches the service and fails there, instead
    // of being held back by the switch.
    AdFixture f({}, AdMode::Fail, true);
    f.ad->ShowInterstitial();
    f.ad->ShowBanner();
    f.game.Step(3);
    for (const char* line :
         {"Failed To Display Interstitial :: Error = 3 :: Ad Unit ID = test-interstitial",
          "Failed To Display Banner :: Error = 3 :: Ad Unit ID = test-banner"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    // One event each, from the asking. A display would have added a second one, so the failures
    // report nothing further.
    EXPECT_EQ(f.events(),
              (Events{"design Ad:Interstitial:level001 0", "design Ad:BannerShown:level001 0"}));
}

TEST(AdTest, ClicksAndClosesAreLogged) {
    LogCapture log;
    GameFixtureOptions options;
    // Assigned before the settings below, because it replaces the whole set of service options and
    // would undo them if it came later.
    options.services = ServicesOptions::Windowed();  // cards wait for a click
    options.services.ads.countdownSeconds = 1.0f;
    options.services.ads.bannersDisabled = true;
    options.services.ads.interstitialMinLevel = 0;
    GameFixture game(options);
    game.Step(2);
    Ad* ad = Ad::active();
    ad->ShowRewarded("Revive", [] {});
    game.Step(2);
    game.services.ads.ClickCard();
    game.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clicked Rewarded Ad :: Ad Unit ID = test-rewarded"));
    // Waits out the one-second countdown; the card is expected to accept a close after that, which
    // the next line asserts.
    game.StepSeconds(1.5f);
    ASSERT_TRUE(game.services.ads.CloseCard());
    game.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Closed Rewarded Ad :: Ad Unit ID = test-rewarded"));

    ad->ShowInterstitial();
    game.Step(2);
    game.services.ads.ClickCard();
    game.StepSeconds(1.5f);
    ASSERT_TRUE(game.services.ads.CloseCard());
    game.Step();
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Clicked Interstitial :: Ad Unit ID = test-interstitial"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Closed Interstitial :: Ad Unit ID = test-interstitial"));
}

// Asking sends one event in both modes, and the display adds its own. In the silent mode the ad
// never shows, so the first event stays alone even after two seconds.
TEST(AdTest, InterstitialIsReportedWhenAskedAndAgainOnlyWhenShown) {
    for (AdMode mode : {AdMode::Earn, AdMode::None}) {
        SCOPED_TRACE(ToString(mode));
        AdFixture f({{"Level", 2}}, mode);
        f.ad->ShowInterstitial();
        EXPECT_EQ(f.events(), (Events{"design Ad:Interstitial:level003 0"}));
        f.game.StepSeconds(2.0f);
        Events expected{"design Ad:Interstitial:level003 0"};
        if (mode == AdMode::Earn) expected.push_back("design Ad:InterstitialShown:level003 0");
        EXPECT_EQ(f.events(), expected);
    }
}

TEST(AdTest, BannerFollowsTheSwitchAndIsReportedAtAskAndDisplay) {
    struct Case {
        bool banners;
        // Two for one banner: one event at the request and an identical one at the display.
        int shown;  // Ad:BannerShown events after CheckBanner
        bool visible;
    };
    for (const Case& c : {Case{true, 2, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(c.banners);
        AdFixture f({}, AdMode::Earn, c.banners);
        f.game.Step(2);
        // Clears away the banner that start-up may have shown, so that the events and the
        // visibility below come from CheckBanner alone.
        f.ad->HideBanner();
        size_t from = f.game.analytics.size();
        f.ad->CheckBanner();
        f.game.Step(3);
        EXPECT_EQ(GameEvents(f.game.analytics, from),
                  Events(static_cast<size_t>(c.shown), "design Ad:BannerShown:level001 0"));
        EXPECT_EQ(f.game.services.ads.bannerVisible(), c.visible);
    }
}

// Interstitials are paced as real kits pace them: none on the first two levels, at least a
// minute between two; a rewarded ad the player asks for is never held back.
TEST(AdTest, InterstitialsWaitForTheThirdLevelAndAMinuteBetweenThem) {
    // Levels are stored from zero, so level 2 is the third one. The minimum level keeps its
    // default here, unlike in AdFixture, which sets it to 0.
    struct Case {
        int level;
        float secondsSinceLast;  // < 0: none shown yet
        bool shown;
    };
    for (const Case& c : {Case{0, -1, false}, Case{1, -1, false}, Case{2, -1, true},
                          Case{5, 30, false}, Case{5, 61, true}}) {
        GameFixtureOptions options;
        options.stored = {{"Level", c.level}};
        options.services.ads.bannersDisabled = true;
        GameFixture game(options);
        game.Step(2);
        Ad* ad = Ad::active();
        // Shows a first interstitial and lets the given time pass, so 30 seconds later the next
        // one is declined and 61 seconds later it is shown. A negative value leaves the first
        // request to the measured one.
        if (c.secondsSinceLast >= 0) {
            ad->ShowInterstitial();
            game.StepSeconds(c.secondsSinceLast);
        }
        // Counted after the first interstitial, so that only the second one's display enters the
        // difference.
        int displayed = game.CountAnalytics("Ad:InterstitialShown");
        ad->ShowInterstitial();
        game.StepSeconds(2.0f);  // shown and closed, or declined
        EXPECT_EQ(game.CountAnalytics("Ad:InterstitialShown") - displayed, c.shown ? 1 : 0)
            << "level " << c.level << ", " << c.secondsSinceLast << " s after the last";
        int rewards = 0;
        // Asked for right after the interstitial in each case, including those where that was
        // declined, to show that neither the level nor the minute holds a reward back.
        ad->ShowRewarded("Revive", [&] { ++rewards; });
        game.StepSeconds(2.0f);
        EXPECT_EQ(rewards, 1) << "level " << c.level;
    }
}
