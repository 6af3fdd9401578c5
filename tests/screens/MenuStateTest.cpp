/*
 * Checks which elements the menu shows at different levels, and when a touch may start the run.
 * MenuFixture builds a whole game from stored values and steps it once, so a test begins with the
 * menu's animations barely started. The tutorials run on time: a test steps through the dim, the
 * throbbing and the return of the input. Peak moves the same clock as StepSeconds, so a
 * measurement also uses up tutorial time, and adding or moving one shifts the checks after it.
 */
#include "screens/MenuState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ScreenFixture.h"
#include "core/Config.h"
#include "economy/BonusLevel.h"
#include "economy/FactorUp.h"
#include "economy/Fever.h"
#include "economy/PowerUp.h"
#include "level/Level.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "runner/Control.h"
#include "screens/Info.h"

using ScreenTest::ActiveSelf;
using ScreenTest::ScaleX;
using ScreenTest::Tap;

namespace {
// The real scene with the economy's three menu buttons.
struct MenuFixture {
    // Built in the initializer list, before the constructor body can read the three buttons from
    // its menu.
    GameFixture game;
    PowerUp* powerUp = nullptr;
    FactorUp* factorUp = nullptr;
    Fever* fever = nullptr;

    // The game rated, so that no rating prompt holds the screen over the menu.
    explicit MenuFixture(std::map<std::string, int32_t> stored, bool creative = false)
        : game(Options(Rated(std::move(stored)), creative)) {
        MenuState* menu = game->menu;
        powerUp = menu->powerUp;
        factorUp = menu->factorUp;
        fever = menu->fever;
        game.Step();
    }

    static std::map<std::string, int32_t> Rated(std::map<std::string, int32_t> stored) {
        // emplace leaves an existing key alone, so a test that passes its own "Rated" keeps it.
        stored.emplace("Rated", 1);
        return stored;
    }
    static GameFixture::Options Options(std::map<std::string, int32_t> stored, bool creative) {
        GameFixture::Options o;
        o.stored = std::move(stored);
        o.creative = creative;
        return o;
    }

    MenuState* menu() { return game->menu; }
    Transform* swordShop() { return game->info->swordShop->transform(); }
    Transform* characterShop() { return game->info->characterShop->transform(); }
    // The dim counts as on while its object is active, whatever its alpha has reached.
    bool dimmed() { return menu()->back->gameObject()->activeSelf(); }

    // The largest scale `node` reaches over `seconds`.
    float Peak(Transform* node, float seconds) {
        float peak = 0.0f;
        // Samples once per frame at 60 a second, so 0.6 s is 36 steps. A peak between two frames
        // is missed, which is why callers compare against loose limits.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            game.Step();
            peak = std::max(peak, node->localScale().x);
        }
        return peak;
    }
};
}  // namespace

TEST(MenuStateTest, FirstLaunchShowsOnlyTheHintAndATouchStartsTheRun) {
    MenuFixture m({});
    EXPECT_FALSE(m.dimmed());
    EXPECT_TRUE(Control::active());
    for (Transform* t : {m.powerUp->transform(), m.factorUp->transform(), m.fever->transform(),
                         m.swordShop(), m.characterShop()})
        EXPECT_FALSE(ActiveSelf(t)) << t->gameObject()->name;
    EXPECT_TRUE(ActiveSelf(m.menu()->move));
    // One step in, the hint is still growing; 0.3 s later it must have settled at exactly 1.
    EXPECT_LT(ScaleX(m.menu()->move), 1.0f);

    m.game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(m.menu()->move), 1.0f);
    float x = m.menu()->finger->localPosition().x;
    m.game.StepSeconds(0.2f);
    EXPECT_LT(m.menu()->finger->localPosition().x, x);  // on its way to -155

    Tap(m.game);
    EXPECT_EQ(m.game.state(), GameState::Run);
    EXPECT_FALSE(m.menu()->gameObject()->activeSelf());
}

// The hint's pop-in is only motion: the first touch counts whatever the menu animates.
TEST(MenuStateTest, ATouchWhileTheHintPopsInStartsTheRun) {
    MenuFixture m({});
    // Guards the premise: if the hint were already near full size, the tap would no longer land
    // inside the pop-in.
    ASSERT_LT(ScaleX(m.menu()->move), 0.5f);
    Tap(m.game);
    EXPECT_EQ(m.game.state(), GameState::Run);
}

TEST(MenuStateTest, LevelOneIntroducesTheUpgradesOnceWithTheInputOff) {
    MenuFixture m({{"Level", 1}});
    EXPECT_EQ(m.game.store.Get("PowersTutor", 0), 1);  // stored as the tutorial starts
    EXPECT_TRUE(m.dimmed());
    EXPECT_FALSE(Control::active());
    EXPECT_FALSE(ActiveSelf(m.menu()->move));
    EXPECT_TRUE(ActiveSelf(m.powerUp->transform()));
    EXPECT_TRUE(ActiveSelf(m.factorUp->transform()));

    m.game.StepSeconds(0.3f);
    EXPECT_NEAR(m.menu()->back->alpha(), 0.75f, 0.02f);
    EXPECT_GT(m.Peak(m.factorUp->transform(), 0.6f), 1.3f);  // throbbing, not just popping
    // This tap falls inside the tutorial, about 0.9 s in, and must be ignored. The same tap after
    // the dim has gone starts the run.
    Tap(m.game);
    EXPECT_EQ(m.game.state(), GameState::Menu);

    m.game.StepSeconds(0.6f);  // 1.55 s in
    EXPECT_FALSE(m.dimmed());
    EXPECT_TRUE(Control::active());
    EXPECT_TRUE(ActiveSelf(m.menu()->move));
    // Lets the hint come in before the tap that has to count.
    m.game.StepSeconds(0.3f);
    Tap(m.game);
    EXPECT_EQ(m.game.state(), GameState::Run);

    // Back after a failed run: the buttons come without the dim.
    m.game->Menu();
    EXPECT_FALSE(m.dimmed());
    EXPECT_TRUE(Control::active());
    EXPECT_TRUE(ActiveSelf(m.powerUp->transform()));
    // The limit tells the two motions apart: a tutorial throb passes 1.3, while a plain entrance
    // stays under 1.15.
    EXPECT_LT(m.Peak(m.powerUp->transform(), 1.5f), 1.15f);
}

TEST(MenuStateTest, EachElementHasItsTutorialOnItsOwnLevel) {
    const struct {
        int level;
        const char* flag;
        // A function rather than a pointer, because the element belongs to a fixture that is built
        // only inside the loop.
        std::function<Transform*(MenuFixture&)> element;
    } rows[] = {
        {2, "FeverTutor", [](MenuFixture& m) { return m.fever->transform(); }},
        {3, "ShopTutor", [](MenuFixture& m) { return m.swordShop(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flag);
        MenuFixture m({{"Level", row.level}});
        // Stored already after the fixture's single step, so quitting halfway through the tutorial
        // would not bring it back.
        EXPECT_EQ(m.game.store.Get(row.flag, 0), 1);
        EXPECT_TRUE(m.dimmed());
        EXPECT_GT(m.Peak(row.element(m), 1.0f), 1.3f);
        // 1.0 s of Peak plus 0.6 s passes the end of the tutorial, which the level 1 test finds
        // over at about 1.55 s.
        m.game.StepSeconds(0.6f);
        EXPECT_FALSE(m.dimmed());
        // The elements unlocked earlier come in with the hint.
        EXPECT_TRUE(ActiveSelf(m.powerUp->transform()));
    }
}

TEST(MenuStateTest, JumpingPastTheUnlockLevelsShowsEverythingWithoutATutorial) {
    const struct {
        // A feverLevel equal to the level means fever is already bought for it, as in {7, 7}; -1
        // matches no level, so the button is offered.
        int level, feverLevel;
        bool fever;
    } rows[] = {{5, -1, true}, {7, 7, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        MenuFixture m({{"Level", row.level}, {"FeverLevel", row.feverLevel}});
        EXPECT_FALSE(m.dimmed());
        EXPECT_TRUE(Control::active());
        // Flags still at 0 show that the tutorials were skipped, not played and marked.
        for (const char* flag : {"PowersTutor", "FeverTutor", "ShopTutor"})
            EXPECT_EQ(m.game.store.Get(flag, 0), 0) << flag;
        for (Transform* t : {m.powerUp->transform(), m.factorUp->transform(), m.swordShop(),
                             m.characterShop(), m.menu()->move})
            EXPECT_TRUE(ActiveSelf(t)) << t->gameObject()->name;
        // Bought for this level already: applied again, never offered.
        EXPECT_EQ(ActiveSelf(m.fever->transform()), row.fever);
    }
}

TEST(MenuStateTest, BonusPanelOpensUntilTheLevelIsUnlocked) {
    const struct {
        // The first row opens the panel and each other row changes one condition: the level
        // already unlocked (6 on level 6), the config switch at 0, or creative mode.
        int unlocked, bonusForRV;
        bool creative, shown;
    } rows[] = {
        {0, 1, false, true}, {6, 1, false, false}, {0, 0, false, false}, {0, 1, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.unlocked << " " << row.bonusForRV << " " << row.creative);
        MenuFixture m({{"Level", 6}, {"UnlockedLevel", row.unlocked}}, row.creative);
        MenuState* menu = m.menu();
        ASSERT_TRUE(menu->bonusLevel);
        // The fixture has shown the menu once by now, so the config and the bonus flag only take
        // effect through the Show call below.
        Config::data().bonusForRV = row.bonusForRV;
        m.game->level->isBonus = true;
        menu->Show();
        EXPECT_EQ(menu->bonusLevel->gameObject()->activeSelf(), row.shown);
        // Lets the first opening run on, so the second Show meets a panel that has been in use and
        // not a fresh one.
        m.game.StepSeconds(0.5f);
        menu->Show();  // shown again over the same level: the panel starts closed
        EXPECT_EQ(menu->bonusLevel->gameObject()->activeSelf(), row.shown);
    }
}

TEST(MenuStateTest, CreativeModeShowsNothingButStillStartsTheRun) {
    // Level 5 without creative mode shows these elements, as the jump test proves, so their
    // absence here comes from the mode alone.
    MenuFixture m({{"Level", 5}}, true);
    for (Transform* t :
         {m.powerUp->transform(), m.fever->transform(), m.swordShop(), m.menu()->move})
        EXPECT_FALSE(ActiveSelf(t)) << t->gameObject()->name;
    EXPECT_FALSE(m.dimmed());
    Tap(m.game);
    EXPECT_EQ(m.game.state(), GameState::Run);
}
