#include "screens/SkinState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RewardFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "screens/Info.h"

using RewardTest::At;
using RewardTest::Positions;
using ScreenTest::Active;
using ScreenTest::ActiveSelf;

namespace {
// The first progress character of the catalogue, read from a scene at stored level 0.
struct ProgressCharacter {
    std::string id;
    int level = 0;
    int position = -1;
    std::vector<int> levels;  // of every character
};

ProgressCharacter FirstProgressCharacter() {
    GameFixture game;
    game.Step();
    std::vector<int> progress =
        Positions(game->skins, [](const Product& p) { return p.level > 0 && !p.isFree; });
    if (progress.empty()) return {};
    Product* p = At(game->skins, progress.front());
    ProgressCharacter c{p->id, p->level, progress.front(), {}};
    for (const Template& t : game->skins->products)
        c.levels.push_back(t.prototype<Product>()->level);
    return c;
}
}  // namespace

TEST(SkinStateTest, TheCharacterOfTheComingLevelIsOfferedAndTakenOnce) {
    ProgressCharacter c = FirstProgressCharacter();
    ASSERT_GT(c.level, 0);
    // The level just completed is the one before the character's.
    GameFixture game({{"Level", c.level - 1}});
    game.Step();
    ASSERT_EQ(game.store.Get(c.id, 0), 0);
    SkinState* skin = game->skin;

    game->Skin();
    EXPECT_EQ(game.state(), GameState::Skin);
    EXPECT_TRUE(Active(skin));
    EXPECT_FALSE(Control::active());
    ASSERT_NE(skin->offered(), nullptr);
    EXPECT_EQ(skin->offered()->id, c.id);
    EXPECT_FALSE(skin->icon->sprite.empty());
    EXPECT_FALSE(skin->enabled());
    game.StepSeconds(0.55f);
    EXPECT_TRUE(skin->enabled());

    Vector3 rest = skin->icon->transform()->localPosition();
    ASSERT_TRUE(game.Press("SkinState/get"));
    EXPECT_EQ(game.store.Get(c.id, 0), 1);
    EXPECT_EQ(game->skins->index(), c.position);
    Button* shopButton = game->info->characterShop;
    EXPECT_TRUE(Active(shopButton));
    game.Press("SkinState/get");  // while the picture flies
    game.StepSeconds(1.1f);
    EXPECT_FALSE(ActiveSelf(shopButton->transform()));
    EXPECT_EQ(skin->icon->transform()->localPosition(), rest);
    game.StepSeconds(0.5f);
    EXPECT_FALSE(Active(skin));
    // The next level follows exactly once, and its runner is the new character.
    EXPECT_EQ(Data::level(), c.level);
    EXPECT_EQ(game.state(), GameState::Menu);
    ASSERT_TRUE(game->player);
    EXPECT_EQ(game->player->id, c.id);
}

TEST(SkinStateTest, AtStartUpCharactersOfLevelsReachedAreUnlocked) {
    ProgressCharacter c = FirstProgressCharacter();
    ASSERT_GT(c.level, 0);
    const struct {
        int stored;
        bool unlocked;
    } rows[] = {{c.level - 1, false}, {c.level, true}, {c.level + 3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        GameFixture game({{"Level", row.stored}});
        game.Step();
        EXPECT_EQ(game.store.Get(c.id, 0) == 1, row.unlocked);
        // Ordinary characters that are not free are had from the first start.
        for (int i :
             Positions(game->skins, [](const Product& p) { return !p.isFree && p.level == 0; }))
            EXPECT_TRUE(At(game->skins, i)->unlocked()) << At(game->skins, i)->id;
    }
}

TEST(SkinStateTest, NothingToGiveSkipsTheScreen) {
    ProgressCharacter c = FirstProgressCharacter();
    ASSERT_GT(c.level, 0);
    // A level after which no character comes.
    int quiet = 0;
    while (std::find(c.levels.begin(), c.levels.end(), quiet + 1) != c.levels.end()) ++quiet;
    // Either no character belongs to the coming level, or the one that does was had already.
    for (bool had : {false, true}) {
        SCOPED_TRACE(had ? "already had" : "none for the level");
        int level = had ? c.level - 1 : quiet;
        GameFixture game({{"Level", level}});
        game.Step();
        if (had) Data::Set(c.id, 1);
        game->Skin();
        EXPECT_FALSE(Active(game->skin));
        EXPECT_EQ(game.state(), GameState::Menu);
        EXPECT_EQ(Data::level(), level + 1);
    }
}
