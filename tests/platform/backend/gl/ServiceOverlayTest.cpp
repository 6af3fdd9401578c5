// The service cards take the pointer while they are up. Built into sabre-desktop-tests; empty in
// the unit-test binary.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/gl/ServiceOverlay.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedConsent.h"

namespace {
constexpr int kWidth = 540, kHeight = 960;

class ServiceOverlayTest : public ::testing::Test {
protected:
    ServiceOverlayTest() {
        SimulatedAdSettings settings;
        settings.autoClose = false;
        settings.countdownSeconds = 2.0f;
        ads.settings() = settings;
        SimulatedConsentSettings c;
        c.autoAnswer = ConsentAnswer::None;
        consent = std::make_unique<SimulatedConsent>(c);
        AdService::setCurrent(&ads);
        ConsentService::setCurrent(consent.get());
        ads.Tick(0.1f);  // initialised
        consent->Initialize();
    }
    ~ServiceOverlayTest() override {
        AdService::setCurrent(nullptr);
        ConsentService::setCurrent(nullptr);
    }
    // A click at (x, y) in fractions of the screen from the top-left; true when it was taken.
    bool Click(float x, float y) {
        Vector2 p{x * kWidth, (1 - y) * kHeight};
        bool taken = overlay.HandlePointer(InputEvent::MouseMove(p), kWidth, kHeight);
        InputEvent down = InputEvent::MouseDown(0), up = InputEvent::MouseUp(0);
        down.position = up.position = p;
        taken = overlay.HandlePointer(down, kWidth, kHeight) && taken;
        return overlay.HandlePointer(up, kWidth, kHeight) && taken;
    }
    SimulatedAdService ads;
    std::unique_ptr<SimulatedConsent> consent;
    ServiceOverlay overlay;
};

// The close button sits in the top-right corner, the consent buttons a little above the middle.
constexpr float kCloseX = 0.91f, kCloseY = 0.05f;
}  // namespace

TEST_F(ServiceOverlayTest, NothingUpLetsEveryPressThrough) {
    EXPECT_FALSE(overlay.blocking());
    EXPECT_FALSE(Click(0.5f, 0.5f));
}

TEST_F(ServiceOverlayTest, AdCardClosesOnlyByItsButtonOnceTheCountdownIsOver) {
    AdRequest rewarded(AdKind::Rewarded, "rewarded-unit");
    int rewards = 0, closes = 0;
    rewarded.onRewardReceived.Add([&](const std::string&, const AdReward&) { ++rewards; });
    rewarded.onClosed.Add([&](const std::string&) { ++closes; });
    ads.ShowRewarded(rewarded, 3, "Revive");
    ads.Tick(0.1f);
    ASSERT_TRUE(ads.card().visible);
    EXPECT_TRUE(overlay.blocking());

    EXPECT_TRUE(Click(0.5f, 0.3f)) << "a press on the card never reaches the game";
    EXPECT_TRUE(Click(kCloseX, kCloseY));
    ads.Tick(0.1f);
    EXPECT_TRUE(ads.card().visible) << "closed before the countdown";

    ads.Tick(2.5f);
    EXPECT_TRUE(Click(kCloseX, kCloseY));
    ads.Tick(0.1f);
    EXPECT_FALSE(ads.card().visible);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Click(0.5f, 0.5f));
}

TEST_F(ServiceOverlayTest, PressHeldWhenACardOpensKeepsItsRelease) {
    InputEvent down = InputEvent::MouseDown(0), up = InputEvent::MouseUp(0);
    EXPECT_FALSE(overlay.HandlePointer(down, kWidth, kHeight));
    AdRequest interstitial(AdKind::Interstitial, "interstitial-unit");
    ads.ShowInterstitial(interstitial, 3);
    ads.Tick(0.1f);
    ASSERT_TRUE(ads.card().visible);
    // The game saw the press; it must see the release too, or it thinks the finger is still down.
    EXPECT_FALSE(overlay.HandlePointer(up, kWidth, kHeight));
    EXPECT_TRUE(overlay.HandlePointer(down, kWidth, kHeight));
    EXPECT_TRUE(overlay.HandlePointer(up, kWidth, kHeight));
}

// A finger resting on the screen as the dialog answers itself comes down for the game then; one
// lifted while the dialog was up never does.
TEST_F(ServiceOverlayTest, APressHeldUnderACardComesDownForTheGameWhenItGoes) {
    for (bool lifted : {false, true}) {
        SCOPED_TRACE(lifted);
        std::vector<InputEvent> events;
        consent->ShowDialog();
        EXPECT_TRUE(overlay.HandlePointer(InputEvent::TouchBegin(4, {100, 200}), kWidth, kHeight));
        EXPECT_TRUE(overlay.HandlePointer(InputEvent::TouchMove(4, {120, 210}), kWidth, kHeight));
        if (lifted) {
            EXPECT_TRUE(
                overlay.HandlePointer(InputEvent::TouchEnd(4, {120, 210}), kWidth, kHeight));
        }
        overlay.HandOver(events);
        EXPECT_TRUE(events.empty()) << "handed over while the dialog is up";
        consent->AnswerDialog(true);
        overlay.HandOver(events);
        overlay.HandOver(events);
        if (lifted) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputEvent::Type::TouchBegin);
        EXPECT_EQ(events[0].id, 4);
        EXPECT_EQ(events[0].position, Vector2(120, 210));
        EXPECT_FALSE(overlay.HandlePointer(InputEvent::TouchEnd(4, {120, 210}), kWidth, kHeight));
    }
}

TEST_F(ServiceOverlayTest, ConsentButtonsAnswerTheDialog) {
    struct Case {
        float x;
        bool granted;
    } cases[] = {{0.7f, true}, {0.3f, false}};
    for (const Case& c : cases) {
        consent->ShowDialog();
        ASSERT_TRUE(consent->dialogOpen());
        EXPECT_TRUE(Click(0.5f, 0.3f)) << "the dialog's text is no button";
        EXPECT_TRUE(consent->dialogOpen());
        EXPECT_TRUE(Click(c.x, 0.45f));
        EXPECT_FALSE(consent->dialogOpen());
        EXPECT_EQ(consent->adConsentGranted(), c.granted);
    }
}
#endif
