#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "FinishFixture.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/Backpack.h"
#include "runner/IKControl.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<size_t>(std::max(0, to - from)));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// Where the character strikes `aim` from.
Vector3 StrikeFrom(const Transform* aim) {
    return aim->position() + Vector3{0, 0.5f, 0} - aim->forward() * 2.0f;
}

Transform* BlockOrRow(Finish* finish, int value) {
    ScoreFactor* block = finish->GetFactor(value);
    return block ? block->transform() : finish->factorsParent;
}

Vector3 LabelAt(Finish* finish, int value) {
    ScoreFactor* block = finish->GetFactor(value);
    if (!block) return finish->factorsParent->position() + Vector3::up() * 0.05f;
    return block->transform()->position() + block->transform()->up() * (block->height * 1.05f);
}

float ModelScale(Sword* sword) { return sword->model->transform()->localScale().x; }

// Degrees between the control node's pitch and `angle` about its x axis.
float PitchOff(const Player* player, float angle) {
    return Quaternion::Angle(player->control->localRotation(), Quaternion::Euler(angle, 0, 0));
}
}  // namespace

// Every tap strikes the next block and counts; the last hit spends the sword's power on the
// blocks after the taps, capped at the row, and the level pays factor × score.
TEST(PlayerFinishTest, SliceTapsThenTheLastHitSpendsThePower) {
    struct Case {
        int blocks, taps, power, factor;
        std::vector<int> lastHit;
    };
    const Case cases[] = {
        {10, 8, 5, 10, {8, 9}},    // the power reaches past the row
        {10, 12, 3, 10, {}},       // more taps than blocks
        {10, 2, 3, 5, {2, 3, 4}},  // the power spent within the row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        FinishFixture f({{"Factor", c.blocks}, {"Power", c.power}});
        Player* player = f.player();
        Finish* finish = f.finish();
        ASSERT_EQ(player->sword->power, c.power);
        player->score = 7;
        f.Begin(GameState::Finish);
        EXPECT_FALSE(player->enabled());
        f.Wait(0.8f);
        // Without a tap the character waits at the first block.
        EXPECT_TRUE(player->enabled());
        ExpectNear(player->transform()->position(), StrikeFrom(BlockOrRow(finish, 0)));
        EXPECT_LT(PitchOff(player, -120.0f), 0.01f);

        for (int tap = 1; tap <= c.taps; ++tap) {
            f.Tap();
            EXPECT_EQ(player->factor, tap);
        }
        f.Wait(0.2f);
        const int struck = std::min(c.taps, c.blocks);
        EXPECT_EQ(f.HitValues(), Range(0, struck));
        EXPECT_EQ(finish->factorText->text, "X" + std::to_string(struck));
        ExpectNear(finish->factorText->transform()->position(), LabelAt(finish, struck));
        ExpectNear(
            player->transform()->position(),
            StrikeFrom(c.taps > c.blocks ? finish->factorsParent : BlockOrRow(finish, c.taps - 1)));
        // The swing is back up between taps.
        EXPECT_LT(PitchOff(player, -120.0f), 0.01f);

        float scale = ModelScale(player->sword);
        player->LastHit();
        EXPECT_FALSE(player->enabled());
        ASSERT_TRUE(f.UntilComplete(3.0f));
        EXPECT_EQ(player->factor, c.factor);
        std::vector<int> hit = Range(0, struck);
        hit.insert(hit.end(), c.lastHit.begin(), c.lastHit.end());
        EXPECT_EQ(f.HitValues(), hit);
        EXPECT_EQ(finish->factorText->text, "X" + std::to_string(c.factor));
        ExpectNear(finish->factorText->transform()->position(), LabelAt(finish, c.factor));
        // One step off the blade for each block reached.
        int steps = static_cast<int>(c.lastHit.size());
        EXPECT_FLOAT_EQ(ModelScale(player->sword),
                        steps ? player->sword->ScaleFor(c.power - (steps - 1)) : scale);
        EXPECT_EQ(player->sword->power, c.power);
        EXPECT_EQ(player->reward(), c.factor * 7);
        EXPECT_EQ(player->sword->transform()->parent(), f.level()->transform());
        EXPECT_FALSE(player->ikControl->enabled());
        // The sword now belongs to the level; the next level takes both down cleanly.
        f.game->Menu();
        f.Wait(0.1f);
        EXPECT_NE(f.player(), nullptr);
    }
}

// The last hit's steps keep their game times while time slows to a tenth and back: the blocks
// go 0.1 / P apart from 0.55 s, the label moves at 0.6 s, the level completes at 1.35 s, and all
// of it takes far longer in real time.
TEST(PlayerFinishTest, LastHitKeepsItsTimesInGameTimeUnderTheSlowMotion) {
    FinishFixture f({{"Factor", 10}, {"Power", 3}});
    Player* player = f.player();
    Finish* finish = f.finish();
    f.Begin(GameState::Finish);
    f.Wait(0.8f);
    f.Tap();
    f.Tap();
    f.Wait(0.2f);

    const float start = Time::time, realStart = Time::unscaledTime;
    player->LastHit();
    float hit[3] = {-1, -1, -1};
    float label = -1, slowest = 1.0f;
    while (f.game.state() != GameState::Complete && Time::time - start < 3.0f) {
        f.Frame();
        float now = Time::time - start;
        for (int j = 0; j < 3; ++j)
            if (hit[j] < 0 && finish->GetFactor(2 + j)->wasHit()) hit[j] = now;
        if (label < 0 && finish->factorText->text == "X5") label = now;
        slowest = std::min(slowest, Time::timeScale);
    }
    const float frame = 1.0f / 60.0f + 1e-3f;  // the most one frame can pass at normal speed
    ASSERT_EQ(f.game.state(), GameState::Complete);
    EXPECT_NEAR(Time::time - start, 1.35f, frame);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(hit[j], 0.55f + 0.1f / 3.0f * j, frame) << j;
    EXPECT_NEAR(label, 0.6f, frame);
    EXPECT_NEAR(slowest, 0.1f, 0.01f);
    // 0.25 s down to a tenth and 0.35 s back up, in game time: 0.6 ln 10 / 0.9 s of real time
    // for those, plus 0.75 s at normal speed.
    EXPECT_NEAR(Time::unscaledTime - realStart, 0.75f + 0.6f * std::log(10.0f) / 0.9f, 0.05f);
    f.Wait(0.1f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

// The blade passes 60 blocks a second, hitting power × sword power of them (one below the row at
// most) and losing a step of size every `power` blocks; the label follows it.
TEST(PlayerFinishTest, ThrowCutsPowerTimesSwordPowerBlocks) {
    struct Case {
        int meter, swordPower, blocks, factor;
    };
    const Case cases[] = {
        {1, 5, 20, 5},   // shrinks at every block
        {2, 5, 20, 10},  // at every second block
        {3, 5, 10, 9},   // the product reaches the row: the label stays on the last block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        FinishFixture f({{"Factor", c.blocks}, {"Power", c.swordPower}}, 1.0f / 240.0f);
        Player* player = f.player();
        Finish* finish = f.finish();
        player->score = 4;
        Vector3 before = player->transform()->position();
        f.Begin(GameState::Bonus);
        f.Wait(0.6f);
        EXPECT_TRUE(player->enabled());
        EXPECT_NEAR(player->transform()->position().y, before.y + 1.0f, 1e-3f);
        ExpectNear(player->sword->transform()->localPosition(),
                   {0, 0, c.swordPower * 0.02f + 0.5f});
        EXPECT_LT(PitchOff(player, -51.0f), 0.01f);

        const float start = Time::time;
        Sword* sword = player->sword;
        player->Throw(c.meter);
        std::vector<float> hitTimes;
        while (f.game.state() != GameState::Complete && Time::time - start < 5.0f) {
            f.Frame();
            std::vector<int> hit = f.HitValues();
            ASSERT_EQ(hit, Range(0, static_cast<int>(hit.size())));
            while (hitTimes.size() < hit.size()) hitTimes.push_back(Time::time - start);
            if (!hit.empty()) {
                int steps = (static_cast<int>(hit.size()) - 1) / c.meter;
                ASSERT_FLOAT_EQ(ModelScale(sword), sword->ScaleFor(c.swordPower - steps))
                    << hit.size();
            }
        }
        ASSERT_EQ(f.game.state(), GameState::Complete);
        EXPECT_EQ(player->factor, c.factor);
        EXPECT_EQ(static_cast<int>(hitTimes.size()), c.factor);
        for (size_t i = 0; i < hitTimes.size(); ++i)
            EXPECT_NEAR(hitTimes[i], 0.1f + i / 60.0f, 1.0f / 240.0f + 1e-3f) << i;
        EXPECT_NEAR(Time::time - start, 0.7f + c.factor / 60.0f, 1.0f / 240.0f + 1e-3f);
        EXPECT_EQ(finish->factorText->text, "X" + std::to_string(c.factor));
        ExpectNear(finish->factorText->transform()->position(), LabelAt(finish, c.factor));
        EXPECT_EQ(player->reward(), c.factor * 4);
        // The body stayed behind, the root goes on up with the sword.
        EXPECT_EQ(player->animator->transform()->parent(), f.level()->transform());
        EXPECT_EQ(player->control->parent(), f.level()->transform());
        // Rebuilt while the root still rises: its tween goes with it.
        f.game->Menu();
        f.Wait(0.1f);
        EXPECT_NE(f.player(), nullptr);
    }
}

// Nothing to lay: no walk, the sword goes to the hand, the character faces ahead and cheers, and
// the level completes a second later with nothing to pay.
TEST(PlayerFinishTest, BuildWithAnEmptyBackpackCompletesWithNoReward) {
    FinishFixture f;
    Player* player = f.player();
    player->score = 9;
    ASSERT_NE(Backpack::active(), nullptr);
    EXPECT_TRUE(Backpack::active()->bodies.empty());
    Vector3 at = player->transform()->position();
    const float start = Time::time;
    f.Begin(GameState::Build);
    ASSERT_TRUE(f.UntilComplete(2.0f));
    EXPECT_NEAR(Time::time - start, 1.0f, 1.0f / 60.0f + 1e-3f);
    EXPECT_EQ(player->reward(), 0);
    ExpectNear(player->transform()->position(), at);
    EXPECT_EQ(player->sword->transform()->parent(), player->hand);
    EXPECT_FALSE(player->ikControl->enabled());
    EXPECT_LT(
        Quaternion::Angle(player->animator->transform()->localRotation(), Quaternion::identity()),
        0.01f);
    f.Wait(0.3f);
    ExpectNear(player->sword->transform()->localPosition(), Vector3::zero());
}

// Collected pieces stack on the back, 0.025 apart; the build lays them out, the last first, at
// the character's feet as it walks n × 0.05 units on.
TEST(PlayerFinishTest, BuildLaysTheCollectedPiecesAsItWalks) {
    FinishFixture f;
    Player* player = f.player();
    Backpack* backpack = Backpack::active();
    ASSERT_NE(backpack, nullptr);
    f.Frame();
    const int n = 6;
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < n; ++i) {
        GameObject* piece = NewObject("piece", f.level()->transform());
        piece->transform()->setPosition(player->transform()->position() + Vector3{0, 2, 1});
        piece->transform()->setLocalScale(Vector3::one() * 0.5f);
        auto* body = piece->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = {0, 1, 0};
        pieces.push_back(body);
        backpack->Collect(body);
        f.Wait(0.05f);
    }
    // Each flies on for half a second before it joins the pack.
    EXPECT_TRUE(backpack->bodies.empty());
    EXPECT_FALSE(pieces.back()->isKinematic());
    f.Wait(1.0f);
    ASSERT_EQ(backpack->bodies.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        Rigidbody* body = backpack->bodies[static_cast<size_t>(k)].get();
        EXPECT_EQ(body, pieces[static_cast<size_t>(k)]);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(body->transform()->parent(), backpack->transform());
        Vector3 local = body->transform()->localPosition();
        EXPECT_NEAR(local.y, k * 0.025f + 0.1f, 1e-4f);
        EXPECT_TRUE(local.x >= 0.3f && local.x <= 0.7f && std::fabs(local.z) <= 0.2f);
        ExpectNear(body->transform()->localScale(), Vector3::one());
    }

    Transform* t = player->transform();
    Vector3 from = t->position();
    Vector3 ahead = f.finish()->transform()->forward();
    f.Begin(GameState::Build);
    ASSERT_TRUE(f.UntilComplete(2.0f));
    const float walk = n * 0.05f;
    ExpectNear(t->position(), from + ahead * walk);
    Vector3 side = t->up() * 0.1f - t->right() * 0.5f + t->forward() * 0.5f;
    for (Rigidbody* body : pieces) {
        EXPECT_EQ(body->transform()->parent(), f.level()->transform());
        // Laid somewhere along the walk, beside the path by the shift, within the spread.
        Vector3 offset = body->transform()->position() - (from + side);
        float along = Vector3::Dot(offset, ahead);
        EXPECT_TRUE(along >= -1e-3f && along <= walk + 1e-3f) << along;
        EXPECT_LE((offset - ahead * along).magnitude(), 0.1f + 1e-3f);
    }
}

// A Build finish pays too: each piece laid raises the factor by one, up to the row's length,
// and the label follows it.
TEST(PlayerFinishTest, BuildRaisesTheFactorByThePiecesLaidUpToTheRow) {
    struct Case {
        int pieces, blocks, factor;
    };
    for (const Case& c : {Case{6, 20, 6}, Case{6, 4, 4}, Case{0, 20, 0}}) {
        SCOPED_TRACE(std::to_string(c.pieces) + " on " + std::to_string(c.blocks));
        FinishFixture f({{"Factor", c.blocks}});
        Player* player = f.player();
        player->score = 9;
        for (int i = 0; i < c.pieces; ++i) {
            GameObject* piece = NewObject("piece", f.level()->transform());
            piece->transform()->setPosition(player->transform()->position() + Vector3{0, 2, 1});
            auto* body = piece->AddComponent<Rigidbody>();
            body->useGravity = false;
            Backpack::active()->Collect(body);
        }
        f.Wait(1.1f);
        ASSERT_EQ(Backpack::active()->bodies.size(), static_cast<size_t>(c.pieces));
        f.Begin(GameState::Build);
        ASSERT_TRUE(f.UntilComplete(2.0f));
        EXPECT_EQ(player->factor, c.factor);
        EXPECT_EQ(player->reward(), c.factor * 9);
        EXPECT_EQ(f.finish()->factorText->text, "X" + std::to_string(c.factor));
        ExpectNear(f.finish()->factorText->transform()->position(), LabelAt(f.finish(), c.factor));
    }
}
