/*
 * Checks what the sword does to blocks and obstacles: score, debris, swapped meshes and materials,
 * and when the remains are removed. The first test lets a block touch the blade while the game
 * steps; the others build their objects at f.Aside() and call Enter with the sword by hand, so
 * that the hit comes at a known moment. Every test makes its own ItemFixture, so score and power
 * don't carry over from one to the next.
 */
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "items/Carve.h"
#include "items/Cut.h"
#include "items/MeshParts.h"
#include "items/Shield.h"
#include "level/Box.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {
// A block standing where the sword's box is, so the contact lasts as long as the test steps.
template <typename T>
T* OnTheBlade(ItemFixture& f, const char* name) {
    Collider::Bounds blade = f.sword()->box->bounds();
    return f.Make<T>(name, blade.center() - Vector3{0, 0.55f, 0});
}
}  // namespace

TEST(CutTargetTest, BlockGivesOnePointAndOneEffectHoweverLongTheContact) {
    const struct {
        const char* name;
        long long particles;  // debris: 30 for a cut, 15 beside the carve's curl
    } rows[] = {{"cut", 30}, {"carve", 15}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ItemFixture f;
        ASSERT_GE(f.CutParticles(), 0) << "the scene has no effects";
        // Only the difference counts, so particles present before the block don't matter. A second
        // effect during the one-second contact would show as 60 instead of 30 for a cut.
        long long before = f.CutParticles();
        Item* block = OnTheBlade<Item>(f, row.name);
        ASSERT_NE(block, nullptr);
        f.Wait(1.0f);
        EXPECT_EQ(f.player()->score, 1);
        EXPECT_EQ(f.CutParticles() - before, row.particles);
        EXPECT_FALSE(block->coll->enabled());
    }
}

TEST(CutTargetTest, CutHalvesShowTheBoxShapeTurnInactiveAndGo) {
    ItemFixture f;
    Box* box = f.Make<Box>("box", f.Aside());
    box->SetType(BoxType::Cut);  // level 0: the first shape
    Cut* cut = box->cut->GetComponent<Cut>();
    const std::string shape = box->shapes.front();
    EXPECT_EQ(cut->lowerModel->mesh, shape);
    EXPECT_FALSE(cut->upperModel->enabled);
    // Read before Enter, which switches lowerModel to the lower half's mesh; the ends of the whole
    // block are needed below.
    const Vector3 low = cut->lowerModel->boundsMin, high = cut->lowerModel->boundsMax;

    cut->Enter(*f.sword());
    EXPECT_TRUE(cut->upperModel->enabled);
    EXPECT_EQ(cut->upperModel->mesh, MeshParts::Name(shape, MeshParts::upper));
    EXPECT_EQ(cut->lowerModel->mesh, MeshParts::Name(shape, MeshParts::lower));
    EXPECT_EQ(cut->upperModel->material, cut->boxInactive);
    EXPECT_EQ(cut->lowerModel->material, cut->boxInactive);
    EXPECT_FALSE(cut->upperBody->isKinematic());
    EXPECT_FALSE(cut->lowerBody->isKinematic());
    // The halves' colliders fit the halves: each reaches one end of the block, not the other.
    EXPECT_NEAR(cut->upperMesh->meshMax().y, high.y, 1e-4f);
    // For a block reaching from 0 to 1, the upper half must start above 0.1 and the lower one end
    // below 0.9.
    EXPECT_GT(cut->upperMesh->meshMin().y, low.y + 0.1f);
    EXPECT_NEAR(cut->lowerMesh->meshMin().y, low.y, 1e-4f);
    EXPECT_LT(cut->lowerMesh->meshMax().y, high.y - 0.1f);
    f.Wait(3.1f);
    // The halves are gone but the Cut itself remains, unlike a carved block, whose whole object
    // goes.
    EXPECT_EQ(cut->transform()->childCount(), 0);
}

TEST(CutTargetTest, CarveDropsTheRemainsInTheCarvedMaterialAndGoes) {
    ItemFixture f;
    Box* box = f.Make<Box>("box", f.Aside());
    box->SetType(BoxType::Carve);
    Carve* carve = box->carve->GetComponent<Carve>();
    // The handle can still be tested once the object is destroyed, when the carve pointer may no
    // longer be used.
    Handle<GameObject> block(carve->gameObject());
    float wholeHeight = carve->lowerRend->boundsMax.y;
    carve->Enter(*f.sword());
    EXPECT_FALSE(carve->lowerBody->isKinematic());
    EXPECT_TRUE(carve->lowerColl->enabled());
    EXPECT_EQ(carve->lowerRend->material, carve->carvedMaterial);
    EXPECT_EQ(carve->lowerRend->mesh, MeshParts::Name(box->shapes.front(), MeshParts::carved));
    auto* remains = carve->lowerColl->As<MeshCollider>();
    ASSERT_NE(remains, nullptr);
    EXPECT_LT(remains->meshMax().y, wholeHeight);
    // The two waits bracket the removal: still there 2.9 seconds after the hit, gone by 3.1.
    f.Wait(2.9f);
    EXPECT_TRUE(block);
    f.Wait(0.2f);
    EXPECT_FALSE(block);
}

// One point for each block, five for the obstacle.
TEST(CutTargetTest, ThreeBlocksAndAnObstacleScoreEight) {
    ItemFixture f;
    f.Run();
    // The four hits together cost one power, 3 to 2, and the run must still be going afterwards.
    f.SetPower(3);
    for (const char* name : {"cut", "carve", "cut"})
        f.Make<Item>(name, f.Aside())->Enter(*f.sword());
    f.Make<Shield>("shield", f.Aside())->Enter(*f.sword());
    EXPECT_EQ(f.player()->score, 8);
    EXPECT_EQ(f.sword()->power, 2);
    EXPECT_EQ(f.game.state(), GameState::Run);
}
