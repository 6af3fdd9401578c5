#include "runner/Backpack.h"

#include <gtest/gtest.h>

#include "FinishFixture.h"
#include "core/Data.h"
#include "items/Item.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// A cut item's half beside the runner, moving on its own as the cut leaves it.
Rigidbody* CutHalf(FinishFixture& f) {
    Transform* runner = f.player()->transform();
    GameObject* item = NewObject("cut", f.level()->transform());
    item->transform()->setPosition(runner->position() + runner->forward() * 1.5f);
    {
        // As the item factories make it, with its own trigger; off here, so that only the half
        // meets the collector.
        WakeScope wake;
        auto* cut = item->AddComponent<Item>();
        cut->coll = item->AddComponent<BoxCollider>();
        cut->coll->setEnabled(false);
    }
    GameObject* half = NewObject("upper", item->transform());
    half->transform()->setLocalPosition({0, 0.5f, 0});
    auto* renderer = half->AddComponent<MeshRenderer>();
    renderer->mesh = "block/cube";
    renderer->SetColor(Color::red());
    auto* collider = half->AddComponent<BoxCollider>();
    collider->setSize({0.9f, 0.45f, 0.9f});
    auto* body = half->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0.5f, 0};
    return body;
}
}  // namespace

// Only a level that ends in a build collects: the cut half is replaced by a copy of its look that
// flies on and joins the backpack; elsewhere the half is left alone.
TEST(BackpackTest, CollectorTakesCutPiecesOnlyOnBuildLevels) {
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        FinishFixture f({{"Level", level}});
        const bool build = f.finish()->type == FinishType::Build;
        ASSERT_EQ(build, level == 3);
        Backpack* backpack = Backpack::active();
        Rigidbody* half = CutHalf(f);
        Handle<GameObject> original(half->gameObject());
        f.Wait(0.1f);
        EXPECT_EQ(original->activeSelf(), !build);
        f.Wait(0.6f);
        ASSERT_EQ(backpack->bodies.size(), build ? 1u : 0u);
        if (!build) continue;
        Rigidbody* piece = backpack->bodies.front().get();
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(piece, half);
        MeshRenderer* look = piece->gameObject()->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->mesh, "block/cube");
        EXPECT_EQ(look->color(), Color::red());
    }
}

// The pieces of one level do not ride into the next.
TEST(BackpackTest, EmptiesWithEveryNewRunner) {
    FinishFixture f({{"Level", 3}});
    Backpack* backpack = Backpack::active();
    GameObject* piece = NewObject("piece");
    backpack->Collect(piece->AddComponent<Rigidbody>());
    f.Wait(0.6f);
    ASSERT_EQ(backpack->bodies.size(), 1u);
    Handle<GameObject> kept(piece);
    // One more, still on its way when the level is rebuilt.
    GameObject* late = NewObject("late");
    backpack->Collect(late->AddComponent<Rigidbody>());
    f.game->Menu();
    f.Wait(0.7f);
    EXPECT_TRUE(backpack->bodies.empty());
    EXPECT_FALSE(kept);
    EXPECT_TRUE(late->transform()->parent() == nullptr);
}
