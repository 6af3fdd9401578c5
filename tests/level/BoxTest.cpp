#include <gtest/gtest.h>

#include "GameFixture.h"
#include "LevelFixture.h"
#include "core/Game.h"
#include "level/Box.h"
#include "level/Stage.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
// A box with a cut and a carve block, each with its own mesh holder.
Box* MakeBox(Transform* parent = nullptr) {
    WakeScope wake;  // wired before it wakes, as the spawn table does
    GameObject* object = NewObject("box", parent);
    Box* box = object->AddComponent<Box>();
    box->shapes = {"shape0", "shape1", "shape2"};
    box->cut = NewObject("cut", object->transform());
    box->carve = NewObject("carve", object->transform());
    for (GameObject* block : {box->cut, box->carve})
        box->filters.push_back(block->AddComponent<MeshRenderer>());
    return box;
}

class BoxTest : public LevelFixture {
protected:
    void TearDown() override {
        Box::shift = 0;
        LevelFixture::TearDown();
    }
};
}  // namespace

TEST_F(BoxTest, ShapeCyclesWithLevelAndShift) {
    struct Case {
        int level, shift;
        const char* shape;
    };
    // The index is level plus shift, wrapped into the three shapes: 7 + 0 gives 1, and 1 - 5 = -4
    // gives 2, where a plain % would give -1.
    for (const Case& c : {Case{7, 0, "shape1"}, Case{0, 0, "shape0"}, Case{3, 0, "shape0"},
                          Case{0, 1, "shape1"}, Case{0, -1, "shape2"}, Case{1, -5, "shape2"}}) {
        SetLevel(c.level);
        Box::shift = c.shift;
        Box* box = MakeBox();
        box->SetType(BoxType::Carve);
        EXPECT_EQ(box->filters[1]->mesh, c.shape) << c.level << " " << c.shift;
        DestroyImmediate(box->gameObject());
    }
}

TEST_F(BoxTest, SetTypeShowsOneBlockAndShapesOnlyActiveHolders) {
    SetLevel(2);
    Box* box = MakeBox();
    box->SetType(BoxType::Cut);
    EXPECT_EQ(box->type, BoxType::Cut);
    EXPECT_TRUE(box->cut->activeSelf());
    EXPECT_FALSE(box->carve->activeSelf());
    EXPECT_EQ(box->filters[0]->mesh, "shape2");
    EXPECT_EQ(box->filters[1]->mesh, "cube");  // its block is hidden, so it keeps its mesh

    box->shapes.clear();  // no shapes: the blocks still switch
    box->SetType(BoxType::Carve);
    EXPECT_FALSE(box->cut->activeSelf());
    EXPECT_TRUE(box->carve->activeSelf());
}

TEST(BoxInGameTest, CreativeModeForcesTheAdBox) {
    GameFixture game;
    game->creative = true;
    game->adBox = BoxType::Carve;
    Box* box = MakeBox();
    box->SetType(BoxType::Cut);
    EXPECT_EQ(box->type, BoxType::Carve);
    EXPECT_TRUE(box->carve->activeSelf());
    game->creative = false;
    box->SetType(BoxType::Cut);
    EXPECT_EQ(box->type, BoxType::Cut);
}

// The stage hands its type to the boxes among its direct children when it starts.
TEST_F(BoxTest, StageAppliesItsTypeToItsBoxesWhenItStarts) {
    GameObject* object = NewObject("stage");
    // Kept inactive while it is built, so the stage starts only once boxType and both boxes are in
    // place.
    object->SetActive(false);
    Stage* stage = object->AddComponent<Stage>();
    stage->boxType = BoxType::Carve;
    Box* direct = MakeBox(object->transform());
    Box* nested = MakeBox(NewObject("holder", object->transform())->transform());
    object->SetActive(true);
    app.Step(1 / 60.f);
    EXPECT_EQ(direct->type, BoxType::Carve);
    EXPECT_TRUE(direct->carve->activeSelf());
    // Cut is also the type of a box that was never told, so the visible carve block below is the
    // real evidence.
    EXPECT_EQ(nested->type, BoxType::Cut);
    EXPECT_TRUE(nested->carve->activeSelf());  // never told: both blocks as built
}
