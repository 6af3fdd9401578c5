/*
 * Checks the fever offer in the menu: the free first one, the later ones paid with money or an ad,
 * and how long the boost lasts. The helper struct builds a game on stored values, lets the menu
 * settle for half a second and takes the offer from it. A fever shows in three places that the
 * tests compare: the level it was taken on, the sword's power, which goes from 1 to 6, and the
 * camera's look. The look and the price's flight take time, so those checks follow a wait.
 */
#include "economy/Fever.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/Data.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"
#include "screens/MenuState.h"

using EconomyTest::Shown;
using EconomyTest::With;

namespace {
struct FeverMenu {
    GameFixture game;
    Fever* fever = nullptr;

    explicit FeverMenu(std::map<std::string, int32_t> stored) : game(With(std::move(stored))) {
        game.StepSeconds(0.5f);
        fever = game->menu->fever;
    }
    // Goes through the current player on every call, since rebuilding the level may replace the
    // player and its sword.
    int swordPower() { return game->player->sword->power; }
    // The camera's fever look: its effect on and the zoom widened.
    bool feverLook() {
        View* view = game->view;
        float plain = view->ZoomFactor(Data::zoom());
        // A view without an effect object counts as having it on, so the zoom alone then decides.
        // The zoom must be over 1.1 times the plain one for the stored setting.
        bool effect = !view->fever || view->fever->gameObject()->activeSelf();
        return effect && view->zoom > plain * 1.1f;
    }
};
}  // namespace

TEST(FeverTest, TheFirstFeverIsFreeAndAppliesAtOnce) {
    FeverMenu m({{"Level", 2}, {"Money", 0}, {"Power", 1}});
    ASSERT_TRUE(Shown(m.fever));
    EXPECT_EQ(m.fever->costLabel->text, "free");
    EXPECT_TRUE(Shown(m.fever->costLabel));
    EXPECT_FALSE(Shown(m.fever->adIcon));
    EXPECT_FALSE(m.feverLook());

    ASSERT_TRUE(m.game.Press("MenuState/fever"));
    // The fallback of 1 means "still free", so only a written 0 passes.
    EXPECT_EQ(m.game.store.Get("FreeFever", 1), 0);
    EXPECT_EQ(Fever::feverLevel(), 2);
    EXPECT_TRUE(Fever::unlocked());
    EXPECT_EQ(Data::money(), 0);
    // Checked with no wait after the press: the power jumps at once, while the camera gets half a
    // second.
    EXPECT_EQ(m.swordPower(), 6);
    EXPECT_FALSE(Shown(m.fever));
    EXPECT_TRUE(Control::active());
    m.game.StepSeconds(0.5f);
    EXPECT_TRUE(m.feverLook());
}

// Pressed during its own tutorial: the tutorial's end must not give the boost again, nor must
// a level rebuilt while the bought fever's price still flies.
TEST(FeverTest, TheBoostIsGivenOncePerPlayerWhateverFollowsThePress) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> stored;
        bool rebuild;  // the menu rebuilt during the price's flight
    };
    // The 0 for FeverTutor survives the fixture's defaults because emplace leaves an existing key
    // alone. In the second case 60000 covers the price of 50000, so the fever is bought with
    // money.
    const Case cases[] = {
        {"in the tutorial", {{"Level", 2}, {"Power", 1}, {"FeverTutor", 0}}, false},
        {"rebuilt in flight",
         {{"Level", 2}, {"Power", 1}, {"FreeFever", 0}, {"Money", 60000}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeverMenu m(c.stored);
        ASSERT_TRUE(m.game.Press("MenuState/fever"));
        if (c.rebuild) m.game->Menu();
        m.game.StepSeconds(2.5f);  // past the tutorial's dim and the flight
        EXPECT_TRUE(Fever::unlocked());
        // A second boost would push the power past 6.
        EXPECT_EQ(m.swordPower(), 6);
        EXPECT_FALSE(Shown(m.fever));
    }
}

TEST(FeverTest, TheFeverHoldsThroughAFailedRunAndLapsesOnTheNextLevel) {
    FeverMenu m({{"Level", 2}, {"Power", 1}});
    ASSERT_TRUE(m.game.Press("MenuState/fever"));
    ASSERT_EQ(m.swordPower(), 6);

    m.game->Run();
    m.game.Step();
    m.game->Fail();
    m.game.Step();
    m.game->Retry();
    m.game.StepSeconds(0.5f);
    EXPECT_EQ(m.game.state(), GameState::Menu);
    EXPECT_FALSE(Shown(m.fever));
    EXPECT_EQ(m.swordPower(), 6);
    EXPECT_TRUE(m.feverLook());
    EXPECT_EQ(m.game.store.Get("FreeFever", 1), 0);

    // The fever belongs to level 2, so moving to level 3 ends it: the offer returns and the power
    // drops from 6 to 1.
    m.game->Next();
    m.game.StepSeconds(0.5f);
    EXPECT_EQ(Data::level(), 3);
    EXPECT_FALSE(Fever::unlocked());
    EXPECT_TRUE(Shown(m.fever));
    EXPECT_EQ(m.swordPower(), 1);
    EXPECT_FALSE(m.feverLook());
    // The free one is gone: now it has a price.
    EXPECT_NE(m.fever->costLabel->text, "free");
}

TEST(FeverTest, LaterFeversCostMoneyFromExactlyThePriceOrElseAnAd) {
    struct Case {
        const char* name;
        int money;
        int noAd;
        bool labelShown;
        int moneyAfter;
    };
    // At 50000 the price label shows and the money goes to 0. One short, at 49999, the ad icon
    // replaces it, and with ads off the fever is given and the money stays.
    const Case cases[] = {{"exactly the price", 50000, 0, true, 0},
                          {"short, ads off", 49999, 1, false, 49999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeverMenu m({{"Level", 2}, {"Money", c.money}, {"FreeFever", 0}, {"NoAd", c.noAd}});
        EXPECT_EQ(m.fever->costLabel->text, "$50\u00A0000");
        EXPECT_EQ(Shown(m.fever->costLabel), c.labelShown);
        EXPECT_EQ(Shown(m.fever->adIcon), !c.labelShown);
        ASSERT_TRUE(m.game.Press("MenuState/fever"));
        EXPECT_EQ(Data::money(), c.moneyAfter);
        m.game.StepSeconds(0.6f);
        EXPECT_EQ(Fever::feverLevel(), 2);
        EXPECT_EQ(m.swordPower(), 6);
        // The money is taken at the press; this second check shows that the end of the flight does
        // not take it again.
        EXPECT_EQ(Data::money(), c.moneyAfter);
        EXPECT_TRUE(m.fever->enabled());
    }
}
