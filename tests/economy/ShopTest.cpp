/*
 * Drives the sword and skin shops through a running game, using stored values and button presses
 * as input, and checks the cells, payments, ads and the current product. A product is unlocked by
 * being free or by a flag stored under its id, while the shop stores the position of its current
 * product under its own name. The selected cell is a separate state: it becomes the current
 * product when the shop closes on an unlocked one. A purchase takes effect in two stages, so the
 * tests look right after the press and again once time has been stepped forward.
 */
#include "economy/Shop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "EconomyFixture.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Icon.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/Info.h"

using EconomyTest::Cell;
using EconomyTest::Position;
using EconomyTest::Shown;
using EconomyTest::With;

namespace {
const std::string kNbsp = "\u00A0";

// The defaults describe a locked product, so `{}` in a list is neither free nor ad-only. Field
// order matters to the callers' braces: `{false, true}` is ad-only and `{true}` is free.
struct Flags {
    bool isFree = false;
    bool onlyRV = false;
    int level = 0;
};

// A shop without cells over plain products "p0", "p1", ...; `ids` renames them.
Shop* MiniShop(const std::string& name, const std::vector<Flags>& flags,
               const std::vector<std::string>& ids = {}) {
    // The scope lives until the function returns, so the grid, the progress image and the products
    // are all in place before it closes.
    WakeScope wake;
    Shop* shop = NewObject(name)->AddComponent<Shop>();
    shop->grid =
        RectTransform::Create("grid", shop->transform())->gameObject()->AddComponent<GridLayout>();
    shop->progress =
        RectTransform::Create("progress", shop->transform())->gameObject()->AddComponent<Image>();
    for (size_t i = 0; i < flags.size(); ++i) {
        // `ids` may be shorter than `flags`; positions past its end keep their default names. With
        // six ids for twelve flags, positions 6 to 11 are "p6" to "p11".
        std::string id = i < ids.size() ? ids[i] : "p" + std::to_string(i);
        Flags f = flags[i];
        // The id and flags are captured by value because the builder is kept in the product list
        // and can run long after this iteration's locals are gone.
        shop->products.emplace_back(id, [id, f](Transform* parent) {
            GameObject* o = NewObject(id, parent);
            Product* p = o->AddComponent<Product>();
            p->id = id;
            p->isFree = f.isFree;
            p->onlyRV = f.onlyRV;
            p->level = f.level;
            return o;
        });
    }
    return shop;
}

// The sword shop open on stored level 3 with `money`.
struct SwordShop {
    GameFixture game;
    Shop* shop = nullptr;

    explicit SwordShop(int money, AdMode mode = AdMode::Earn)
        : game(With({{"Level", 3}, {"Money", money}}, {}, mode)) {
        // The shop pointer is read after three steps, and the shop gets another step once opened,
        // before a test looks up its cells.
        game.Step(3);
        shop = game->swords;
        game->Swords();
        game.Step();
    }
    Icon* cell(const std::string& id) { return Cell(shop, id); }
};
}  // namespace

TEST(ShopTest, FirstStartStoresThePositionOfTheFirstFreeProduct) {
    GameFixture game;
    game.Step();
    // The real shops have been asked for their current products by the first menu.
    EXPECT_EQ(game.store.Get("Swords", -1), Position(game->swords, "SwordClassic"));
    EXPECT_EQ(game.store.Get("Skins", -1), Position(game->skins, "CharacterRunner"));

    // Position 0 is locked and position 1 is ad-only, so the search has to pass both and stop at
    // 2. The second free product, at 3, proves that the first one wins.
    Shop* shop = MiniShop("Mini", {{}, {false, true}, {true}, {true}});
    EXPECT_EQ(shop->index(), -1);
    // Asking for the current product is what makes the choice and stores it: the index is -1
    // before this call and 2 after it, so the checks must keep this order.
    EXPECT_EQ(shop->current()->id, "p2");
    EXPECT_EQ(shop->index(), 2);
    EXPECT_EQ(Data::Get("Mini", -1), 2);
}

TEST(ShopTest, AFreeProductIsUnlockedWhateverIsStoredAndOnlyAStoredOneUnlocksAnother) {
    GameFixture game;
    game.Step();
    struct Case {
        bool isFree;
        // Empty means that nothing is written under the id, which is a different case from a
        // stored 0.
        std::optional<int> stored;
        bool unlocked;
    };
    // Only a stored value of exactly 1 unlocks a product that is not free; 2 and -1 leave it
    // locked.
    const Case cases[] = {{true, std::nullopt, true},
                          {true, 0, true},
                          {true, 2, true},
                          {false, std::nullopt, false},
                          {false, 1, true},
                          {false, 2, false},
                          {false, -1, false}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own id, since the stored flag is keyed by it and would otherwise
        // carry over into the next case.
        std::string id = "flag" + std::to_string(n++);
        SCOPED_TRACE(id);
        Product* p = NewObject(id)->AddComponent<Product>();
        p->id = id;
        p->isFree = c.isFree;
        if (c.stored) Data::Set(id, *c.stored);
        EXPECT_EQ(p->unlocked(), c.unlocked);
    }
    Product* p = NewObject("p")->AddComponent<Product>();
    p->id = "gift";
    p->setUnlocked(true);
    EXPECT_EQ(Data::Get("gift", 0), 1);
    p->setUnlocked(false);
    // The default of 5 tells a stored 0 from a missing key: locking writes the 0 and does not
    // merely leave the key absent.
    EXPECT_EQ(Data::Get("gift", 5), 0);
}

TEST(ShopTest, CellsShowThePriceTheLevelHintOrTheAdMarker) {
    GameFixture game(With({{"Level", 3}}));
    game.Step(3);
    game->Swords();
    game->Characters();
    game.Step();
    struct Case {
        Shop* shop;
        const char* id;
        const char* cost;  // null: hidden
        bool ad;
        Color tint;
    };
    // A locked product shows one of three things: its price, the level that gives it, or the ad
    // marker with no label. Locked icons are tinted black, and unlocked ones keep their own
    // colours through white.
    const Case cases[] = {
        {game->swords, "SwordKatana", "$100\u00A0000", false, Color::black()},
        {game->swords, "SwordCrystal", nullptr, true, Color::black()},
        {game->swords, "SwordClassic", nullptr, false, Color::white()},
        {game->skins, "CharacterNinja", "free on level 5", false, Color::black()},
        {game->skins, "CharacterRunner", nullptr, false, Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Icon* icon = Cell(c.shop, c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Shown(icon->costLabel), c.cost != nullptr);
        // A null `cost` must not reach the text comparison, so a hidden label is checked for
        // visibility only.
        if (c.cost) {
            EXPECT_EQ(icon->costLabel->text, c.cost);
        }
        EXPECT_EQ(Shown(icon->adIcon), c.ad);
        EXPECT_EQ(icon->image->color, c.tint);
        EXPECT_EQ(icon->image->sprite, std::string("icon:") + c.id);
        EXPECT_FALSE(Shown(icon->unlock));
    }
    // The current product is the selected one, framed.
    EXPECT_EQ(game->swords->selected(), Cell(game->swords, "SwordClassic"));
    EXPECT_TRUE(game->swords->selected()->selected->enabled());
}

TEST(ShopTest, ALockedProgressProductIsSelectableOnlyWithSkinForRV) {
    for (int skinForRV : {0, 1}) {
        SCOPED_TRACE(skinForRV);
        GameFixture game(
            With({{"Level", 3}}, "{\"skinForRV\":\"" + std::to_string(skinForRV) + "\"}"));
        game.Step(3);
        game->Characters();
        game.Step();
        Shop* shop = game->skins;
        Icon* runner = Cell(shop, "CharacterRunner");
        Icon* ninja = Cell(shop, "CharacterNinja");
        ASSERT_FALSE(ninja->product->unlocked());

        ASSERT_TRUE(game.Press("Skins/CharacterNinja"));
        // With the setting at 0 the press changes nothing: the runner stays selected and the ninja
        // keeps its level hint.
        if (skinForRV == 0) {
            EXPECT_EQ(shop->selected(), runner);
            EXPECT_FALSE(Shown(ninja->unlock));
            EXPECT_TRUE(Shown(ninja->costLabel));
            EXPECT_FALSE(Shown(ninja->adIcon));
            continue;
        }
        EXPECT_EQ(shop->selected(), ninja);
        // The frame leaves the runner although the runner is still unlocked, because the selection
        // has moved to the ninja.
        EXPECT_FALSE(runner->selected->enabled());
        EXPECT_TRUE(Shown(ninja->unlock));
        EXPECT_TRUE(Shown(ninja->adIcon));
        EXPECT_FALSE(Shown(ninja->costLabel));
        ASSERT_TRUE(game.Press("Skins/CharacterNinja"));
        EXPECT_FALSE(Shown(ninja->unlock));
        // Leaving it brings the level hint back.
        ASSERT_TRUE(game.Press("Skins/CharacterRunner"));
        EXPECT_FALSE(Shown(ninja->adIcon));
        EXPECT_TRUE(Shown(ninja->costLabel));
        EXPECT_TRUE(runner->selected->enabled());
    }
}

TEST(ShopTest, TwoTapsOnALockedCellShowThenHideItsUnlockButton) {
    SwordShop f(0);
    Icon* katana = f.cell("SwordKatana");
    ASSERT_TRUE(f.game.Press("Swords/SwordKatana"));
    EXPECT_TRUE(Shown(katana->unlock));
    EXPECT_TRUE(Shown(katana->costLabel));
    // The frame marks only an unlocked selection. The katana is selected here, but stays unframed
    // while it is locked.
    EXPECT_FALSE(katana->selected->enabled());
    ASSERT_TRUE(f.game.Press("Swords/SwordKatana"));
    EXPECT_FALSE(Shown(katana->unlock));
    // The second tap hides the button without undoing the selection.
    EXPECT_EQ(f.shop->selected(), katana);
}

TEST(ShopTest, BuyingWithMoneyUnlocksAsItPaysShowsItWhenThePriceLandsAndIgnoresOtherCells) {
    SwordShop f(150000);
    GameFixture& game = f.game;
    Icon* katana = f.cell("SwordKatana");
    Icon* sabre = f.cell("SwordSabre");
    EXPECT_FLOAT_EQ(f.shop->progress->fillAmount(), 0.2f);  // two free swords of ten
    ASSERT_TRUE(game.Press("Swords/SwordKatana"));
    ASSERT_TRUE(game.Press("Swords/SwordKatana/unlock"));
    // Paid and unlocked in the same step: leaving during the flight loses nothing.
    EXPECT_EQ(Data::money(), 50000);
    EXPECT_EQ(game.store.Get(katana->product->id, 0), 1);
    EXPECT_FALSE(katana->selected->enabled());
    // The shop is disabled until the price lands. The presses on the sabre and on close below
    // still find their buttons, but the shop must not act on them.
    EXPECT_FALSE(f.shop->enabled());

    ASSERT_TRUE(game.Press("Swords/SwordSabre"));
    EXPECT_EQ(f.shop->selected(), katana);
    EXPECT_FALSE(Shown(sabre->unlock));
    ASSERT_TRUE(game.Press("Swords/close"));
    EXPECT_TRUE(f.shop->gameObject()->activeSelf());

    // This is long enough for the price to land, which enables the shop again and redraws the cell
    // as unlocked.
    game.StepSeconds(0.45f);
    EXPECT_TRUE(katana->product->unlocked());
    EXPECT_TRUE(f.shop->enabled());
    EXPECT_TRUE(katana->selected->enabled());
    EXPECT_FALSE(Shown(katana->unlock));
    EXPECT_FALSE(Shown(katana->costLabel));
    EXPECT_EQ(katana->image->color, Color::white());
    // The event carries a level one above the stored one, padded to three digits: stored 3 is
    // reported as level004.
    EXPECT_EQ(game.CountAnalytics("Swords:Money:level004"), 1);
    EXPECT_EQ(f.shop->progressText->text, "3/10");
    // The text already reads 3/10, while the bar still needs time to fill from 0.2 to 0.3.
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(f.shop->progress->fillAmount(), 0.3f);

    // Bought is not yet current: closing with it selected makes it so.
    EXPECT_EQ(f.shop->index(), Position(f.shop, "SwordClassic"));
    ASSERT_TRUE(game.Press("Swords/close"));
    EXPECT_EQ(f.shop->index(), Position(f.shop, "SwordKatana"));
    EXPECT_EQ(game->player->sword->id, "SwordKatana");
}

TEST(ShopTest, MoneyIsEnoughFromExactlyThePrice) {
    // One below the price and the price itself, to pin the comparison: 99999 buys nothing and
    // stays whole, 100000 buys the katana and leaves 0.
    for (int money : {99999, 100000}) {
        SCOPED_TRACE(money);
        SwordShop f(money);
        Icon* katana = f.cell("SwordKatana");
        ASSERT_TRUE(f.game.Press("Swords/SwordKatana"));
        ASSERT_TRUE(f.game.Press("Swords/SwordKatana/unlock"));
        f.game.StepSeconds(0.6f);
        bool bought = money >= 100000;
        EXPECT_EQ(katana->product->unlocked(), bought);
        EXPECT_EQ(Data::money(), bought ? 0 : money);
        // The shop has to accept input again in both cases, whether the purchase went through or
        // was refused.
        EXPECT_TRUE(f.shop->enabled());
    }
}

TEST(ShopTest, AdOnlyProductsUnlockOnlyWhenTheAdPays) {
    for (AdMode mode : {AdMode::Close, AdMode::Earn}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The player has plenty of money, so the unchanged 500000 at the end shows that an ad-only
        // product never falls back to payment.
        SwordShop f(500000, mode);
        Icon* crystal = f.cell("SwordCrystal");
        ASSERT_TRUE(f.game.Press("Swords/SwordCrystal"));
        ASSERT_TRUE(f.game.Press("Swords/SwordCrystal/unlock"));
        EXPECT_FALSE(f.shop->enabled());
        // By now the ad has ended either way. The shop is enabled again even when the ad was
        // closed without a reward, and only the product and the event differ.
        f.game.StepSeconds(2.1f);
        EXPECT_TRUE(f.shop->enabled());
        EXPECT_EQ(crystal->product->unlocked(), mode == AdMode::Earn);
        EXPECT_EQ(f.game.CountAnalytics("Swords:RV:"), mode == AdMode::Earn ? 1 : 0);
        EXPECT_EQ(Data::money(), 500000);
    }
}

TEST(ShopTest, ClosingWithALockedSelectionKeepsTheCurrentProduct) {
    SwordShop f(0);
    // With no money the katana stays locked, so closing on it must leave both the stored position
    // and the player's sword as they were.
    ASSERT_TRUE(f.game.Press("Swords/SwordKatana"));
    ASSERT_TRUE(f.game.Press("Swords/close"));
    EXPECT_FALSE(f.shop->gameObject()->activeSelf());
    EXPECT_EQ(f.shop->index(), Position(f.shop, "SwordClassic"));
    EXPECT_EQ(f.game->player->sword->id, "SwordClassic");

    // A free one is taken at once, and the menu's new player carries it.
    f.game->Swords();
    f.game.Step();
    ASSERT_TRUE(f.game.Press("Swords/SwordBroad"));
    ASSERT_TRUE(f.game.Press("Swords/close"));
    EXPECT_EQ(f.game->player->sword->id, "SwordBroad");
}

TEST(ShopTest, ProgressFillAndSetSelected) {
    GameFixture game;
    game.Step();
    std::vector<Flags> flags(12);
    flags[1].isFree = flags[4].isFree = flags[7].isFree = true;
    // Positions 1 and 5 share the id "b", but only position 1 is free. The fill therefore counts
    // three unlocked products of twelve.
    Shop* shop = MiniShop("Dozen", flags, {"a", "b", "c", "d", "e", "b"});
    // No cells, so only the fill: a quarter of twelve.
    shop->progress = NewObject("fill")->AddComponent<Image>();
    shop->Show();
    EXPECT_FLOAT_EQ(shop->progress->fillAmount(), 0.25f);

    // A product won elsewhere becomes current; with a repeated id the last position wins.
    shop->SetSelected(shop->product(1));
    // The product passed in came from position 1, yet the index is 5: the match is made by id and
    // not by the object.
    EXPECT_EQ(shop->index(), 5);
}
