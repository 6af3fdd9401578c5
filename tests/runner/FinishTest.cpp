#include "runner/Finish.h"

#include <gtest/gtest.h>

#include <set>

#include "FinishFixture.h"
#include "content/ContentFile.h"
#include "content/LevelFiles.h"
#include "content/StageContent.h"
#include "core/Data.h"
#include "items/FinishLine.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "screens/BonusState.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Vector3 JustPast(const ScoreFactor* block) {
    const Transform* t = block->transform();
    return t->position() + t->up() * (block->height * 1.05f);
}
}  // namespace

// The old row is gone at once, not at the end of the frame, and the new one stacks up from the
// parent with the highest value first and X0 at the far end.
TEST(FinishTest, SetFactorCountRebuildsTheRowAtOnce) {
    FinishFixture f;
    Finish* finish = f.finish();
    for (int count : {4, 1, 0, 12}) {
        SCOPED_TRACE(count);
        std::vector<Handle<ScoreFactor>> old(finish->factors.begin(), finish->factors.end());
        finish->SetFactorCount(count);
        for (const Handle<ScoreFactor>& block : old) EXPECT_FALSE(block);
        EXPECT_EQ(finish->factorsCount, count);
        ASSERT_EQ(finish->factors.size(), static_cast<size_t>(count));
        float h = 0.0f;
        for (int i = 0; i < count; ++i) {
            ScoreFactor* block = finish->factors[static_cast<size_t>(i)];
            EXPECT_EQ(block->factor, count - 1 - i);
            EXPECT_EQ(block->max, count);
            EXPECT_EQ(block->transform()->parent(), finish->factorsParent);
            ExpectNear(block->transform()->localPosition(), {0.0f, h, 0.0f});
            EXPECT_EQ(finish->GetFactor(count - 1 - i), block);
            h += block->height;
        }
        EXPECT_EQ(finish->factorText->text, "X0");
        Vector3 label = count > 0 ? JustPast(finish->GetFactor(0))
                                  : finish->factorsParent->position() + Vector3::up() * 0.05f;
        ExpectNear(finish->factorText->transform()->position(), label);
    }
    EXPECT_EQ(finish->GetFactor(-1), nullptr);
    EXPECT_EQ(finish->GetFactor(12), nullptr);
}

// The label sits just past the block of its value, or by the row's origin once the value is past
// the last block.
TEST(FinishTest, SetFactorPlacesTheLabel) {
    FinishFixture f({{"Factor", 10}});
    Finish* finish = f.finish();
    for (int value : {0, 3, 9, 10, 15}) {
        finish->SetFactor(value);
        EXPECT_EQ(finish->factorText->text, "X" + std::to_string(value));
        Vector3 at = value < 10 ? JustPast(finish->GetFactor(value))
                                : finish->factorsParent->position() + Vector3::up() * 0.05f;
        ExpectNear(finish->factorText->transform()->position(), at);
    }
}

TEST(FinishTest, EnterStartsTheChoreographyOfItsType) {
    const struct {
        FinishType type;
        GameState state;
    } cases[] = {{FinishType::Slice, GameState::Finish},
                 {FinishType::Throw, GameState::Bonus},
                 {FinishType::Build, GameState::Build}};
    for (const auto& c : cases) {
        FinishFixture f;
        f.finish()->type = c.type;
        f.finish()->Enter();
        EXPECT_EQ(f.game.state(), c.state);
        // The scripted approach and rise run with the runner's own step off.
        EXPECT_EQ(f.player()->enabled(), c.type == FinishType::Build);
    }
}

// A throw carries the runner back over the line; crossing it again starts nothing.
TEST(FinishTest, OnlyTheRunStartsAFinish) {
    FinishFixture f;
    f.finish()->type = FinishType::Throw;
    f.finish()->Enter();
    ASSERT_EQ(f.game.state(), GameState::Bonus);
    f.game->bonus->Hide();  // the meter stopped, the sword thrown
    f.finish()->Enter();
    EXPECT_EQ(f.game.state(), GameState::Bonus);
    EXPECT_FALSE(f.game->bonus->gameObject()->activeSelf());
}

// Every finish comes up early, and the level that lays pieces is one the player reaches.
TEST(FinishTest, FirstTenLevelsUseAllThreeFinishes) {
    GameFixture game;
    game.Step();
    std::set<FinishType> seen;
    for (int level = 0; level < 10; ++level) {
        Data::setLevel(level);
        game->Menu();
        ASSERT_NE(game->level->finish, nullptr) << level;
        seen.insert(game->level->finish->type);
        if (game->level->isBonus) {
            EXPECT_EQ(game->level->finish->type, FinishType::Throw);
        }
    }
    EXPECT_EQ(seen,
              (std::set<FinishType>{FinishType::Slice, FinishType::Throw, FinishType::Build}));
}

// The arch stands taller over a throw's line only, the generated levels' finishes included,
// which are chosen after the level is built.
TEST(FinishTest, ArchStandsTallerBeforeAThrowOnly) {
    GameFixture game;
    game.Step();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        Data::setLevel(level);
        game->Menu();
        game.Step();
        std::vector<FinishLine*> lines =
            game->level->gameObject()->GetComponentsInChildren<FinishLine>();
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_NE(lines[0]->arch, nullptr);
        bool taller = lines[0]->arch->localScale().y > 1.2f;
        EXPECT_EQ(taller, game->level->finish->type == FinishType::Throw);
    }
}

TEST(FinishTest, GeneratedLevelsFinishesAreReadAndBadOnesReported) {
    StageSet stages;
    {
        LevelFiles out;
        LoadLevels(ContentFile::FromText("levels.txt", "finishes throw build slice\n"), stages,
                   out);
        EXPECT_EQ(out.finishes, (std::vector<FinishType>{FinishType::Throw, FinishType::Build,
                                                         FinishType::Slice}));
    }
    LogCapture log;
    LevelFiles out;
    ContentFile file = ContentFile::FromText("levels.txt", "bonusEach 5\nfinishes slice jump\n");
    LoadLevels(file, stages, out);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels.txt:2: finishes are slice, throw or build"));
    EXPECT_TRUE(out.finishes.empty());
}
