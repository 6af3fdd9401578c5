#include "runner/ScoreFactor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FinishFixture.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "services/Effect.h"

namespace {
enum class Kind { Plain, Ore, Blood };

// A block made from the level's own template, given its value and kind before it starts.
ScoreFactor* MakeBlock(FinishFixture& f, int value, int max, Kind kind, Vector3 at) {
    Finish* finish = f.finish();
    auto* block = finish->factorTemplate.Instantiate<ScoreFactor>(finish->factorsParent);
    block->transform()->setLocalPosition(at);
    block->SetFactor(value, max);
    block->isOre = kind == Kind::Ore;
    block->isBlood = kind == Kind::Blood;
    return block;
}

std::vector<MeshRenderer*> Renderers(Rigidbody* half) {
    return half->gameObject()->GetComponentsInChildren<MeshRenderer>();
}

// The halves of a hit block are destroyed 3 s after the hit; the block stays.
void ExpectHalvesGoAfterThreeSeconds(FinishFixture& f, ScoreFactor* block) {
    f.Wait(2.9f);
    EXPECT_TRUE(block->left);
    f.Wait(0.2f);
    EXPECT_FALSE(block->left);
    EXPECT_FALSE(block->right);
    EXPECT_TRUE(block->gameObject()->activeInHierarchy());
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Plain blocks run along the gradient from its start (the far end) to its end colour at X0;
// ore and blood blocks keep their own look and sit a little out of line, both halves alike.
TEST(ScoreFactorTest, PlainBlocksTakeTheGradientByValueOthersShiftOutOfLine) {
    FinishFixture f;
    struct Case {
        int value, max;
        Kind kind;
    };
    const Case cases[] = {{0, 10, Kind::Plain},  {9, 10, Kind::Plain}, {4, 10, Kind::Plain},
                          {0, 201, Kind::Plain}, {3, 10, Kind::Ore},   {3, 10, Kind::Blood}};
    std::vector<ScoreFactor*> blocks;
    std::vector<Vector3> before;
    for (size_t i = 0; i < std::size(cases); ++i) {
        blocks.push_back(MakeBlock(f, cases[i].value, cases[i].max, cases[i].kind,
                                   {10.0f + 3.0f * static_cast<float>(i), 0, 0}));
        before.push_back(blocks.back()->left->transform()->position());
    }
    f.Frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ScoreFactor* block = blocks[i];
        SCOPED_TRACE(i);
        Vector3 shift = block->left->transform()->position() - before[i];
        ExpectNear(block->right->transform()->position() - block->transform()->position(),
                   block->left->transform()->position() - block->transform()->position());
        if (c.kind == Kind::Plain) {
            Color expected = block->gradient.Evaluate(1.0f - static_cast<float>(c.value) / c.max);
            for (Rigidbody* half : {block->left.get(), block->right.get()})
                for (MeshRenderer* r : Renderers(half)) {
                    ASSERT_TRUE(r->colorOverride.has_value());
                    EXPECT_EQ(*r->colorOverride, expected);
                }
            ExpectNear(shift, Vector3::zero());
            if (c.value == 0) {
                EXPECT_EQ(expected, block->gradient.colorKeys.back().color);
            }
        } else {
            for (MeshRenderer* r : Renderers(block->left.get()))
                EXPECT_FALSE(r->colorOverride.has_value());
            EXPECT_EQ(shift.y, 0.0f);
            EXPECT_LE(std::fabs(shift.x), 0.2f);
            EXPECT_LE(std::fabs(shift.z), 0.1f);
            EXPECT_GT(shift.magnitude(), 0.0f);
        }
    }
}

// Both halves fly apart sideways and up and are gone 3 s later; the block stays. A blood block
// shows only the blood; an ore block the ore and the hit; the hit's sound is the last-hit one
// only for the last hit.
TEST(ScoreFactorTest, HitThrowsTheHalvesApartWithTheEffectOfItsKind) {
    FinishFixture f;
    f.game.app.AddHook(Application::Phase::Render, [](float) {});  // frames are drawn
    Effect* effect = Effect::active();
    ASSERT_NE(effect, nullptr);
    struct Case {
        Kind kind;
        bool isLastHit;
        int hitFactor, ore, blood, chop, lastHit;
    };
    const Case cases[] = {{Kind::Plain, false, 50, 0, 0, 1, 0},
                          {Kind::Plain, true, 50, 0, 0, 0, 1},
                          {Kind::Ore, true, 50, 30, 0, 0, 1},
                          {Kind::Blood, false, 0, 0, 10, 0, 0}};
    float x = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 2 + c.isLastHit);
        ScoreFactor* block = MakeBlock(f, 2, 10, c.kind, {x += 4.0f, 1.0f, 0});
        f.Wait(0.1f);  // started, and past the last-hit sound's hold-back
        Rigidbody* left = block->left.get();
        Rigidbody* right = block->right.get();
        long long hitFactor = effect->hitFactor->emittedCount();
        long long ore = effect->ore->emittedCount(), blood = effect->blood->emittedCount();
        int chop = effect->chopSound->playCount(), lastHit = effect->lastHitSound->playCount();

        block->Hit(c.isLastHit);
        Transform* t = block->transform();
        EXPECT_FALSE(left->isKinematic());
        EXPECT_FALSE(right->isKinematic());
        EXPECT_TRUE(left->debris && right->debris);
        ExpectNear(left->velocity * left->mass, Vector3::up() * 2.0f - t->right() * 7.0f);
        ExpectNear(right->velocity * right->mass, t->right() * 7.0f + Vector3::up() * 2.0f);
        EXPECT_EQ(effect->hitFactor->emittedCount() - hitFactor, c.hitFactor);
        EXPECT_EQ(effect->ore->emittedCount() - ore, c.ore);
        EXPECT_EQ(effect->blood->emittedCount() - blood, c.blood);
        EXPECT_EQ(effect->chopSound->playCount() - chop, c.chop);
        EXPECT_EQ(effect->lastHitSound->playCount() - lastHit, c.lastHit);
        Vector3 top = t->position() + t->up() * block->height;
        ParticleSystem* shown = c.kind == Kind::Blood ? effect->blood : effect->hitFactor;
        ExpectNear(shown->transform()->position(), top);
        if (c.kind == Kind::Ore) ExpectNear(effect->ore->transform()->position(), top);

        block->Hit(c.isLastHit);  // a block splits once
        EXPECT_EQ(effect->hitFactor->emittedCount() - hitFactor, c.hitFactor);

        ExpectHalvesGoAfterThreeSeconds(f, block);
    }
}

// With no frame drawn the halves are only a cost: put away at the hit, still destroyed 3 s
// later, while the block and its effect stay as they are.
TEST(ScoreFactorTest, HeadlessHitPutsTheHalvesAwayAtOnce) {
    FinishFixture f;
    ASSERT_FALSE(Application::Drawing());
    Effect* effect = Effect::active();
    ScoreFactor* block = MakeBlock(f, 2, 10, Kind::Plain, {14.0f, 1.0f, 0});
    f.Wait(0.1f);
    long long hitFactor = effect->hitFactor->emittedCount();
    block->Hit(false);
    for (Rigidbody* half : {block->left.get(), block->right.get()})
        EXPECT_FALSE(half->gameObject()->activeSelf());
    EXPECT_EQ(effect->hitFactor->emittedCount() - hitFactor, 50);
    ExpectHalvesGoAfterThreeSeconds(f, block);
}
