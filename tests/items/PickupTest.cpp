#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "items/FinishLine.h"
#include "items/Grow.h"
#include "level/Level.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Finish.h"

// The pickup shows the carried sword, gives one power to the blade or the body, flies into the
// blade shrinking, and goes.
TEST(PickupTest, GrowLooksLikeTheSwordAndAddsOne) {
    for (bool byBody : {false, true}) {
        SCOPED_TRACE(byBody);
        ItemFixture f;
        f.Run();
        f.SetPower(3);
        Grow* grow = f.Make<Grow>("grow", f.Aside());
        Handle<GameObject> object(grow->gameObject());
        f.Frame();  // Start
        EXPECT_EQ(grow->model->mesh, f.sword()->model->mesh);
        if (byBody)
            grow->Enter(*f.player());
        else
            grow->Enter(*f.sword());
        EXPECT_EQ(f.sword()->power, 4);
        EXPECT_EQ(grow->coll->enabled(), byBody);
        EXPECT_EQ(grow->coll->isTrigger(), !byBody);
        f.Wait(0.2f);
        ASSERT_TRUE(object);
        Vector3 blade = f.sword()->transform()->position();
        EXPECT_LT(Vector3::Distance(grow->transform()->position(), blade),
                  Vector3::Distance(f.Aside(), blade) * 0.5f);
        f.Wait(0.1f);
        EXPECT_FALSE(object);
    }
}

// The blade reaches the line long before the body; only the body's crossing starts the finish.
TEST(PickupTest, FinishLineListensToTheRunner) {
    ItemFixture f;
    f.Run();
    Level* level = f.game->level.get();
    ASSERT_TRUE(level && level->finish);
    FinishLine* line = level->finish->gameObject()->GetComponentInChildren<FinishLine>();
    ASSERT_NE(line, nullptr);
    line->Enter(*f.sword());
    EXPECT_TRUE(line->coll->enabled());
    EXPECT_EQ(f.game.state(), GameState::Run);
    line->Enter(*f.player());
    EXPECT_EQ(f.game.state(), GameState::Finish);
}
