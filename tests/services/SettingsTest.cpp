/*
 * Drives the settings panel inside the assembled game and checks what each control leaves behind:
 * the stored value, the visibility of the panel's objects and the analytics line. Every game here
 * is built from stored values or service options and stepped before the panel is opened, since the
 * panel has to show what was stored. Opening it also takes touch input away from the world, and
 * closing it gives that back. The table-driven tests build a new game for each row, so no row
 * inherits stored data or events from the one before.
 */
#include "services/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsLines.h"
#include "GameFixture.h"
#include "core/Data.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "runner/Control.h"
#include "runner/View.h"

namespace {
bool Shown(const Component* c) { return c->gameObject()->activeSelf(); }

// Matches a whole event line, not a part of it, so the level and the value in the expected text
// must be exact.
bool HasEvent(const GameFixture& game, const std::string& event) {
    auto events = GameEvents(game.analytics);
    return std::find(events.begin(), events.end(), event) != events.end();
}

GameFixture::Options Consent(ConsentUserStatus status, bool canShow = true) {
    GameFixture::Options options;
    options.services.consent.userStatus = status;
    options.services.consent.canShowDialog = canShow;
    options.services.consent.autoAnswer = ConsentAnswer::None;
    // Already answered, so that the start-up asks nothing.
    options.services.consent.granted = true;
    return options;
}
}  // namespace

TEST(SettingsTest, ShowsTheStoredSwitchesAndHoldsTheWorldInput) {
    GameFixture game({{"Vibro", 0}, {"Zoom", 2}, {"HasZoom", 1}});
    game.Step();
    Settings* settings = game->settings;
    EXPECT_FALSE(Shown(settings));
    ASSERT_TRUE(game.Press("Info/settings"));
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(Control::active());
    // The visibility of these two objects is the switch position. Vibro was stored as 0, so its
    // object is hidden; sound was not stored at all and comes up switched on.
    EXPECT_FALSE(Shown(settings->vibro));
    EXPECT_TRUE(Shown(settings->sound));
    EXPECT_FLOAT_EQ(settings->zoom->value(), 2.0f);
    // Setting the slider to the stored step sent nothing.
    EXPECT_FALSE(HasEvent(game, "design Settings:Zoom:level001 2"));

    ASSERT_TRUE(game.Press("Settings/vibro"));
    EXPECT_TRUE(Data::vibro());
    EXPECT_TRUE(Shown(settings->vibro));
    ASSERT_TRUE(game.Press("Settings/sound"));
    EXPECT_FALSE(Data::sound());
    EXPECT_FALSE(Shown(settings->sound));
    EXPECT_TRUE(HasEvent(game, "design Settings:Vibro:level001 1"));
    EXPECT_TRUE(HasEvent(game, "design Settings:Sound:level001 0"));

    ASSERT_TRUE(game.Press("Settings/close"));
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(Control::active());
}

// The step is the value rounded halves to even; the event reports the value as it came.
TEST(SettingsTest, ZoomStoresTheRoundedStepAndReportsTheValue) {
    // 0.5 goes down to step 0 and 1.5 goes up to step 2; rounding halves up would give 1 for the
    // 0.5 row.
    const struct {
        float value;
        int step;
        const char* event;
    } rows[] = {{1.6f, 2, "design Settings:Zoom:level001 1.6"},
                {0.5f, 0, "design Settings:Zoom:level001 0.5"},
                {1.5f, 2, "design Settings:Zoom:level001 1.5"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // The stored step starts at 1, which no row expects, so a slider change that was ignored
        // cannot pass.
        GameFixture game({{"HasZoom", 1}, {"Zoom", 1}});
        game.Step();
        game->settings->Show();
        game->settings->zoom->setValue(row.value);
        EXPECT_EQ(Data::zoom(), row.step);
        EXPECT_FLOAT_EQ(game->view->zoom, game->view->ZoomFactor(row.step));
        EXPECT_TRUE(HasEvent(game, row.event));
    }
}

TEST(SettingsTest, PrivacyPolicyOpensTheConsentDialogOrTheAddress) {
    const struct {
        const char* name;
        ConsentUserStatus status;
        bool canShow;
        bool dialog;
    } rows[] = {
        {"consent applies", ConsentUserStatus::Applies, true, true},
        {"status unknown", ConsentUserStatus::Undetermined, true, true},
        {"rules do not apply", ConsentUserStatus::DoesNotApply, true, false},
        {"no dialog", ConsentUserStatus::Applies, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFixture game(Consent(row.status, row.canShow));
        game.Step(3);
        // Counted before the press so that only a dialog opened by the button makes the
        // difference; the address line below is compared as a plain total.
        int dialogs = game.CountAnalytics("\"service\":\"consent\",\"kind\":\"dialog\"");
        game->settings->Show();
        ASSERT_TRUE(game.Press("Settings/privacy"));
        EXPECT_EQ(game.CountAnalytics("\"service\":\"consent\",\"kind\":\"dialog\"") - dialogs,
                  row.dialog ? 1 : 0);
        EXPECT_EQ(game.CountAnalytics("\"address\":\"https://"), row.dialog ? 0 : 1);
    }
}
