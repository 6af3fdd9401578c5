/*
 * Drives the cheat panel inside the whole game scene, by calling its methods, pressing its named
 * buttons or injecting key taps, and checks what changed in the saved data, the labels and the
 * scene's objects. Most tests start from a fixture that builds a game on chosen stored values,
 * steps it once and looks the panel up. The box shift, theme shift and development flag are
 * static, so they outlive a game and have to be put back by the test that changes them. The last
 * test runs the simulator as a separate process and reads its printed state instead.
 */
#include "devtools/Cheats.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "GameFixture.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "level/Box.h"
#include "level/Theme.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"

namespace {
// The real scene; the offsets the panel changes in memory are put back afterwards.
struct CheatsFixture {
    explicit CheatsFixture(std::map<std::string, int32_t> stored = {}) : game(std::move(stored)) {
        game.Step();
        cheats = FindObjectOfType<Cheats>();
    }
    // The destructor also runs when a failed ASSERT leaves the test early, so a changed static
    // cannot leak into the next test in the same process.
    ~CheatsFixture() {
        Box::shift = 0;
        Theme::shift = 0;
        Cheats::developmentBuild = false;
    }
    bool open() const { return cheats->menu->activeSelf(); }
    // The tap is injected first and the step lets the game act on it, so a caller can check the
    // outcome at once. The leading :: is needed because the method's own name hides the key type
    // inside this struct.
    void Key(::Key key) {
        Input::injector().KeyTap(key);
        game.Step();
    }
    Camera* cam() { return game->view->cam; }

    GameFixture game;
    Cheats* cheats = nullptr;
};
}  // namespace

// A release build opens on exactly the tenth tap; taps short of it count towards the next use.
TEST(CheatsTest, OpenerOpensOnTheTenthTapAndKeepsTheCount) {
    CheatsFixture c;
    ASSERT_TRUE(c.cheats);
    EXPECT_FALSE(c.open());
    // Nine presses stop one short of the ten needed, so the panel must still be closed and the
    // touches still free.
    for (int tap = 1; tap <= 9; ++tap) ASSERT_TRUE(c.game.Press("Cheats/opener"));
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(Control::active());
    ASSERT_TRUE(c.game.Press("Cheats/opener"));
    EXPECT_TRUE(c.open());
    EXPECT_FALSE(Control::active());
    // Opening sets the count back to 0, so the next opening takes ten taps again.
    EXPECT_EQ(c.cheats->counter(), 0);

    ASSERT_TRUE(c.game.Press("Cheats/Close"));
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(Control::active());
    // 4 + 5 = 9 calls with 30 steps between them: passing time must not drop the count, so the
    // single call that follows is the tenth and opens the panel.
    for (int tap = 0; tap < 4; ++tap) c.cheats->Show();
    c.game.Step(30);
    for (int tap = 0; tap < 5; ++tap) c.cheats->Show();
    EXPECT_FALSE(c.open());
    c.cheats->Show();
    EXPECT_TRUE(c.open());

    // Closed first, so that the one call made with the development flag on is what opens it again.
    c.cheats->Close();
    Cheats::developmentBuild = true;
    c.cheats->Show();
    EXPECT_TRUE(c.open());
}

TEST(CheatsTest, LevelJumpsStayAtOrAboveTheFirstLevel) {
    CheatsFixture c({{"Level", 4}});
    // 4 - 10 would be -6, so the level is held at 0. From there 0 + 10 = 10, then one step forward
    // and two back give 9.
    c.cheats->Back10();
    EXPECT_EQ(Data::level(), 0);
    c.cheats->Next10();
    EXPECT_EQ(Data::level(), 10);
    c.cheats->Next();
    c.cheats->Back();
    c.cheats->Back();
    EXPECT_EQ(Data::level(), 9);
    EXPECT_EQ(c.game.state(), GameState::Menu);
}

TEST(CheatsTest, ResetProgressRestoresThePitchAndFieldOfViewItself) {
    CheatsFixture c({{"Level", 7}, {"Money", 5}, {"FovValue", 70}, {"AngleValue", 25}});
    // Checked before the reset to show that the stored values reached the camera; otherwise the 0
    // and 85 expected later might have been there from the start.
    EXPECT_FLOAT_EQ(c.cam()->fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(c.game->view->angle, 25.0f);
    c.cheats->ResetProgress();
    EXPECT_EQ(Data::level(), 0);
    EXPECT_EQ(Data::money(), 2000);
    EXPECT_FLOAT_EQ(c.game->view->angle, 0.0f);
    EXPECT_FLOAT_EQ(c.cam()->fieldOfView, 85.0f);
    // The fallback of -1 is neither expected value, so reading 0 and 85 proves that the reset
    // wrote both keys and did not just leave them missing.
    EXPECT_EQ(c.game.store.Get("AngleValue", -1), 0);
    EXPECT_EQ(c.game.store.Get("FovValue", -1), 85);
    EXPECT_EQ(c.cheats->angle->text, "Angle 0");
    EXPECT_EQ(c.cheats->fov->text, "FOV 85");
}

// With nothing stored, the authored pitch and field of view are kept, cut to whole degrees, and
// nothing is written until a button changes them.
TEST(CheatsTest, FreshInstallKeepsTheAuthoredCameraInWholeDegrees) {
    GameFixture game;  // nothing stored
    EXPECT_EQ(game.store.Get("AngleValue", -1), -1);
    EXPECT_EQ(game.store.Get("FovValue", -1), -1);
    // A panel that wakes on a camera authored between whole degrees. The scene's own panel read
    // the camera first; the progress read so far is forgotten, as on a fresh install.
    Data::Clear();
    View* view = game->view;
    // The fractions tell cutting from rounding: 12.8 has to become 12, not 13, and 61.9 has to
    // become 61, not 62.
    view->angle = 12.8f;
    view->cam->fieldOfView = 61.9f;
    Cheats* cheats = nullptr;
    {
        WakeScope wake;
        cheats = NewObject("Cheats")->AddComponent<Cheats>();
        cheats->menu = NewObject("menu");
        // The loop runs over the addresses of the pointer fields, so the assignment fills the
        // panel's own fields; a loop over the pointers would only change copies.
        for (Label** label : {&cheats->creative, &cheats->ad, &cheats->fps, &cheats->fov,
                              &cheats->angle, &cheats->bonusRV})
            *label = NewObject("label")->AddComponent<Label>();
    }
    EXPECT_FLOAT_EQ(view->angle, 12.0f);
    EXPECT_FLOAT_EQ(view->cam->fieldOfView, 61.0f);
    EXPECT_EQ(game.store.Get("AngleValue", -1), -1);
    EXPECT_EQ(game.store.Get("FovValue", -1), -1);

    // Each button moves by 5 from the whole degree: 61 - 5 = 56 and 12 + 5 = 17. Only now do the
    // two keys appear in the store.
    cheats->FOVDec();
    cheats->AngleInc();
    EXPECT_FLOAT_EQ(view->cam->fieldOfView, 56.0f);
    EXPECT_FLOAT_EQ(view->angle, 17.0f);
    EXPECT_EQ(game.store.Get("FovValue", -1), 56);
    EXPECT_EQ(game.store.Get("AngleValue", -1), 17);
}

TEST(CheatsTest, SwordStepsThroughTheShopAndWrapsToTheFirst) {
    CheatsFixture c;
    Shop* swords = c.game->swords;
    int count = static_cast<int>(swords->icons.size());
    // With a single product the step after the wrap could not reach index 1.
    ASSERT_GE(count, 2);
    // Starting on the last product makes the next step the one that has to wrap to 0.
    swords->setIndex(count - 1);
    c.cheats->Sword();
    EXPECT_EQ(swords->index(), 0);
    // Compared by address: the game has to use the shop's own entry, not an equal copy.
    EXPECT_EQ(c.game->swordTemplate(), &swords->products[0]);

    // The next one becomes current even while it is locked.
    c.cheats->Sword();
    EXPECT_EQ(swords->index(), 1);
    EXPECT_EQ(swords->current(), swords->product(1));
    ASSERT_TRUE(c.game->player);
}

TEST(CheatsTest, SwitchesWriteTheirLabelsAndRebuildTheLevel) {
    CheatsFixture c;
    // The starting texts are checked first, so the later ones can only come from the switches.
    EXPECT_EQ(c.cheats->creative->text, "Creative off");
    EXPECT_EQ(c.cheats->ad->text, "Ad on");
    EXPECT_EQ(c.cheats->bonusRV->text, "Bonus RV on");
    // AdMode switches creative mode, not the ads; those are switched by Noad. BonusForRV sets the
    // config value to 0.
    c.cheats->AdMode();
    c.cheats->Noad();
    c.cheats->BonusForRV();
    EXPECT_TRUE(c.game->creative);
    EXPECT_TRUE(Data::noAd());
    EXPECT_EQ(Config::data().bonusForRV, 0);
    EXPECT_EQ(c.cheats->creative->text, "Creative on");
    EXPECT_EQ(c.cheats->ad->text, "Ad off");
    EXPECT_EQ(c.cheats->bonusRV->text, "Bonus RV off");

    c.cheats->Unlock();
    for (Shop* shop : {c.game->swords, c.game->skins})
        for (size_t i = 0; i < shop->products.size(); ++i)
            EXPECT_TRUE(shop->product(i)->unlocked()) << shop->gameObject()->name << " " << i;
}

TEST(CheatsTest, SwordMinusOnPowerOneFailsTheRun) {
    CheatsFixture c;
    c.game->Run();
    c.game.Step();
    ASSERT_EQ(c.game->player->sword->power, 1);
    c.cheats->SwordPlus();
    EXPECT_EQ(c.game->player->sword->power, 2);
    // From power 2 the first call goes back to 1, and the second, with only 1 left, ends the run.
    c.cheats->SwordMinus();
    c.cheats->SwordMinus();
    EXPECT_EQ(c.game.state(), GameState::Fail);
}

TEST(CheatsTest, KeysWorkWithThePanelClosedInTheirOrder) {
    CheatsFixture c;
    c.Key(Key::M);
    EXPECT_EQ(Data::money(), 102000);
    c.Key(Key::N);
    EXPECT_EQ(Data::level(), 1);
    c.Key(Key::B);
    EXPECT_EQ(Data::level(), 0);

    // Money comes before the reset within one frame, so the reset wins.
    Input::injector().KeyTap(Key::M);
    // Both taps are injected before a single step so that they land in the same frame; the
    // fixture's Key helper would step between them. Were the reset handled first, the money would
    // end above 2000.
    Input::injector().KeyTap(Key::C);
    c.game.Step();
    EXPECT_EQ(Data::money(), 2000);

    // L shows and hides the panel, which holds the screen's touches while it is shown.
    c.game.StepSeconds(2.0f);
    ASSERT_TRUE(Control::active());
    c.Key(Key::L);
    EXPECT_TRUE(c.open());
    EXPECT_FALSE(Control::active());
    c.Key(Key::L);
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(Control::active());

    c.Key(Key::Q);
    EXPECT_EQ(Box::shift, 1);
    // Two taps of 9 raise the theme shift and one of 8 lowers it: 1 + 1 - 1 = 1. The 0 key then
    // brings it to 0.
    c.Key(Key::Alpha9);
    c.Key(Key::Alpha9);
    c.Key(Key::Alpha8);
    EXPECT_EQ(Theme::shift, 1);
    c.Key(Key::Alpha0);
    EXPECT_EQ(Theme::shift, 0);
    EXPECT_EQ(c.game.state(), GameState::Menu);
}

// In the player's builds a stray key does nothing until the panel was enabled: by a development
// build, or by reaching the hidden opener.
TEST(CheatsTest, PlayersBuildsTakeNoShortcutsUntilThePanelWasEnabled) {
    const std::map<std::string, int32_t> progress = {{"Level", 7}, {"Money", 5000}};
    for (bool development : {false, true}) {
        SCOPED_TRACE(development);
        // Set before the game is built, so the scene starts with the flag already in force.
        Cheats::developmentBuild = development;
        GameFixture::Options options;
        options.stored = progress;
        // Turned off here so that the shortcuts depend on the development flag and the opener
        // alone.
        options.devShortcuts = false;
        GameFixture game(options);
        game.Step();
        Cheats* cheats = FindObjectOfType<Cheats>();
        Shop* swords = game->swords;
        int sword = swords->index();
        Input::injector().KeyTap(Key::S);
        game.Step();
        // The comparison is true exactly when the key changed the sword, so one line covers both
        // builds: changed in development, unchanged otherwise.
        EXPECT_EQ(swords->index() != sword, development);
        Input::injector().KeyTap(Key::C);
        game.Step();
        EXPECT_EQ(Data::level(), development ? 0 : 7);
        EXPECT_EQ(Data::money() == 5000, !development);
        if (development) continue;

        // The limit is read from the panel, so the loop follows its setting. The panel is closed
        // again before the key is tapped, which shows that having opened it once is enough.
        for (int tap = 0; tap < cheats->maxCounter; ++tap) ASSERT_TRUE(game.Press("Cheats/opener"));
        ASSERT_TRUE(game.Press("Cheats/Close"));
        Input::injector().KeyTap(Key::C);
        game.Step();
        EXPECT_EQ(Data::level(), 0);
    }
    // CheatsFixture is not used here, so its destructor does not put the flag back.
    Cheats::developmentBuild = false;
}

TEST(CheatsTest, FrameRateReadoutShowsWhenSwitchedOn) {
    CheatsFixture c;
    EXPECT_FALSE(c.cheats->fps->gameObject()->activeSelf());
    c.cheats->Fps();
    c.game.Step();
    EXPECT_TRUE(c.cheats->fps->gameObject()->activeSelf());
    EXPECT_EQ(c.cheats->fps->text, "60");
}

// The simulator's `key` lines reach the shortcuts.
TEST(CheatsTest, SimulatorKeyLinesDriveTheShortcuts) {
    TempFolder tmp;
    // The level goes 0 + 1 + 1 - 1 = 1. The last key comes at 0.8 s, well inside the 1.5 s the
    // command asks for.
    TempFolder::Write(tmp / "keys.txt", "0.2 key M\n0.4 key N\n0.6 key N\n0.8 key B\n");
    std::string command = std::string(SABRE_SIM_PATH) + " --seconds 1.5 --input '" +
                          (tmp / "keys.txt") + "' > '" + (tmp / "out.txt") + "' 2>/dev/null";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the macros first check for a normal
    // exit and then take the code out.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string out = TempFolder::Read(tmp / "out.txt");
    // Cutting at the last opening brace finds the final state only while that object has no other
    // object nested in it.
    auto last = Json::Parse(out.substr(out.rfind('{')));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Find("money")->asInt64(), 102000);
    EXPECT_EQ(last->Find("level")->asInt64(), 1);
}
