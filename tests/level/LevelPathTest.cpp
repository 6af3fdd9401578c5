/*
 * Checks how Level::SetPath lays a level built along +z onto a road given as a list of points.
 * Each test places stages or a finish under the level, calls SetPath once they are attached, and
 * compares the resulting world positions and headings. Straight paths with whole unit steps keep
 * the expected numbers easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "runner/Finish.h"
#include "runner/ScoreFactor.h"

namespace {
// The first point is the origin, so the last lies count - 1 steps away: 12 points with step -1 end
// at -11.
PathRef Line(Vector3 step, int count) {
    auto path = std::make_shared<Path>();
    for (int i = 0; i < count; ++i) path->push_back(step * static_cast<float>(i));
    return path;
}

class LevelPathTest : public LevelFixture {
protected:
    // A level with one stage at (x, 0, z) holding one child at `local`.
    Transform* Place(float x, float z, Vector3 local) {
        GameObject* object = NewObject("stage", level->transform());
        object->transform()->setPosition({x, 0, z});
        // The stage is listed in level->stages as well as parented, as the generator's levels do.
        // The child is returned because SetPath moves the children and leaves the stage where it
        // was.
        level->stages.push_back(object->AddComponent<Stage>());
        GameObject* child = NewObject("child", object->transform());
        child->transform()->setLocalPosition(local);
        return child->transform();
    }
    // The base class is constructed first, so the Application already exists when this object is
    // created.
    Level* level = NewObject("level")->AddComponent<Level>();
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(LevelPathTest, ChildKeepsLaneAndDistanceAndLandsOnTheRoad) {
    Transform* child = Place(1.5f, 20, {0, 0.7f, 3.4f});
    PathRef path = Line({0, 0, 1}, 40);
    level->SetPath(path);
    // The stage's z 20 plus the child's 3.4 gives the distance 23.4, which falls between two path
    // points. The lane offset 1.5 is kept, while the child's own height of 0.7 gives way to the
    // road's height of 0.
    ExpectNear(child->position(), {1.5f, 0, 23.4f});
    ExpectNear(child->forward(), {0, 0, 1});
    EXPECT_EQ(level->path, path);  // the same list, not a copy
    EXPECT_EQ(level->stages[0]->transform()->position(), Vector3(1.5f, 0, 20));
}

// Heading +x, the road's right is -z: the lane offset follows the road round.
TEST_F(LevelPathTest, LaneOffsetTurnsWithTheRoad) {
    Transform* child = Place(1.5f, 0, {0, 0, 5.5f});
    auto path = Line({1, 0, 0}, 20);
    for (Vector3& p : *path) p.y = 2;  // a raised road: the child takes its height
    level->SetPath(path);
    // The distance 5.5 now runs along x, and the lane offset 1.5 to the right becomes z -1.5.
    ExpectNear(child->position(), {5.5f, 2, -1.5f});
    ExpectNear(child->forward(), {1, 0, 0});
}

TEST_F(LevelPathTest, FinishGoesToTheEndWithTheRowForTheLevel) {
    Template block("factor", [](Transform* parent) {
        GameObject* object = NewObject("factor", parent);
        auto* factor = object->AddComponent<ScoreFactor>();
        factor->left = NewObject("left", object->transform())->AddComponent<Rigidbody>();
        factor->right = NewObject("right", object->transform())->AddComponent<Rigidbody>();
        return object;
    });
    // An ordinary level takes its row length from this stored value; the bonus level must ignore
    // it and use 201.
    Data::setFactor(7);
    for (bool bonus : {false, true}) {
        GameObject* area = nullptr;
        Finish* finish = nullptr;
        {
            WakeScope wake;  // wired before it wakes, as the level's factory does
            area = NewObject("finish", level->transform());
            finish = area->AddComponent<Finish>();
            finish->factorsParent = NewObject("row", area->transform())->transform();
            finish->factorTemplate = block;
            finish->factorText = NewObject("label", area->transform())->AddComponent<TextMesh>();
        }
        level->finish = finish;
        level->isBonus = bonus;
        level->SetPath(Line({-1, 0, 0}, 12));
        ExpectNear(area->transform()->position(), {-11, 0, 0});
        ExpectNear(area->transform()->forward(), {-1, 0, 0});
        int expected = bonus ? 201 : 7;
        EXPECT_EQ(finish->factorsCount, expected);
        ASSERT_EQ(finish->factors.size(), static_cast<size_t>(expected));
        // The blocks count down to zero: for 7 blocks the front holds 6 and the back 0, and for
        // 201 the front holds 200.
        EXPECT_EQ(finish->factors.front()->factor, expected - 1);
        EXPECT_EQ(finish->factors.back()->factor, 0);
        EXPECT_EQ(finish->GetFactor(0), finish->factors.back());
        // Removes this finish so that the second pass starts without the first one's blocks in the
        // scene.
        DestroyImmediate(area);
    }
}
