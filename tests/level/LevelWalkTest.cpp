#include "level/LevelWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "content/ItemContent.h"
#include "items/Door.h"
#include "items/Grow.h"
#include "items/Multiplier.h"
#include "items/Shield.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// One item of a test level: its kind ('D' door, 'M' sliced gate, 'G' pickup, 'S' shield), where
// it stands in level space, and a gate's value.
struct Piece {
    char kind;
    float x, z;
    bool isAdd = true;
    int value = 0;
};

class LevelWalkTest : public LevelFixture {
protected:
    // One stage per piece, as the generator lays them: the stage in its lane, the item in it.
    // The items are made as the spawn table makes them; the gates then take the case's value.
    Level* Build(const std::vector<Piece>& pieces) {
        ItemLooks looks = MakeItemLooks({});
        SpawnParams here;
        WakeScope wake;
        level = NewObject("level")->AddComponent<Level>();
        for (const Piece& p : pieces) {
            GameObject* stageObject = NewObject("stage", level->transform());
            stageObject->transform()->setPosition({p.x, 0.0f, p.z});
            level->stages.push_back(stageObject->AddComponent<Stage>());
            Transform* stage = stageObject->transform();
            if (p.kind == 'D') {
                auto* door = MakeDoor(looks, stage, here)->GetComponent<Door>();
                door->isAdd = p.isAdd;
                door->value = p.value;
                items.push_back(door);
            } else if (p.kind == 'M') {
                auto* gate = MakeMultiplier(looks, stage, here)->GetComponent<Multiplier>();
                gate->isAdd = p.isAdd;
                gate->value = p.value;
                items.push_back(gate);
            } else if (p.kind == 'G') {
                items.push_back(MakeGrow(looks, stage, here)->GetComponent<Grow>());
            } else {
                items.push_back(MakeShield(looks, stage, here)->GetComponent<Shield>());
            }
        }
        return level;
    }

    Level* level = nullptr;
    std::vector<Item*> items;
};

TEST_F(LevelWalkTest, PaysWhatStandsInTheWayAndTakesTheGainsWithinReach) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        bool passable;
        int power;  // left at the end, or before what took the last of it
    };
    const Case cases[] = {
        {"a door taking more than the power", {{'D', 0, 10, true, -20}}, false, 10},
        {"a sliced gate across the path", {{'M', 0.5f, 10, true, -10}}, false, 10},
        {"a sliced gate in the next lane is kept clear of", {{'M', 1.5f, 10, true, -20}}, true, 10},
        {"a gain in the next lane is taken first",
         {{'M', -1.5f, 10, true, 15}, {'D', 0, 10, true, -20}},
         true,
         5},
        {"a gain in the outer lane is out of reach",
         {{'D', 0, 5, false, -4}, {'M', -3, 8, true, 15}, {'S', 0.5f, 12}, {'S', -0.5f, 12}},
         false,
         1},
        {"a division rounds half to even", {{'D', 0, 5, false, -4}, {'S', 0, 9}}, true, 1},
        {"shields beside the path cost nothing", {{'S', 1.5f, 5}, {'S', -2, 6}}, true, 10},
        {"a pickup and a product", {{'G', 0, 5}, {'M', 1.5f, 6, false, 3}}, true, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items.clear();
        LevelWalk::Result walk = LevelWalk::Walk(*Build(c.pieces), 10);
        EXPECT_EQ(walk.passable, c.passable);
        EXPECT_EQ(walk.power, c.power);
        DestroyImmediate(level->gameObject());
    }
}

TEST_F(LevelWalkTest, RepairTurnsTheLastUnavoidableLossBeforeThePowerRunsOut) {
    // 10 - 3 - 4 leaves 3, and the gate across the path would take 5: it gives 5 instead.
    Build({{'D', 0, 2, true, -3}, {'D', 0, 4, true, -4}, {'M', 0, 6, true, -5}, {'S', 0, 8}});
    auto* gate = items[2]->As<Multiplier>();
    gate->minus = MakeMaterial("minus", Color{1, 0, 0, 1});
    gate->plus = MakeMaterial("plus", Color{0, 1, 0, 1});
    gate->upperModel = NewObject("upper", gate->transform())->AddComponent<MeshRenderer>();
    gate->upperModel->material = gate->minus;
    LevelWalk::Result before = LevelWalk::Walk(*level, 10);
    ASSERT_FALSE(before.passable);
    EXPECT_EQ(before.failing, gate);

    EXPECT_EQ(LevelWalk::Repair(*level, 10), std::vector<Item*>({gate}));
    EXPECT_EQ(gate->value, 5);
    EXPECT_EQ(gate->upperModel->material, gate->plus);
    EXPECT_EQ(items[0]->As<Door>()->value, -3);
    EXPECT_EQ(items[1]->As<Door>()->value, -4);
    EXPECT_EQ(LevelWalk::Walk(*level, 10).power, 7);
}

TEST_F(LevelWalkTest, RepairLeavesALevelOnlyObstaclesDrain) {
    // Nothing to turn: the walk still fails, and says what broke the last power.
    std::vector<Piece> shields;
    for (int i = 0; i < 3; ++i) shields.push_back({'S', 0, 2.0f + i});
    Build(shields);
    EXPECT_TRUE(LevelWalk::Repair(*level, 3).empty());
    LevelWalk::Result walk = LevelWalk::Walk(*level, 3);
    EXPECT_FALSE(walk.passable);
    EXPECT_EQ(walk.failing, items[2]);
    EXPECT_EQ(walk.lastLoss, nullptr);
}
}  // namespace
