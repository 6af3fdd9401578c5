#include "runner/Sword.h"

#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "items/ItemFixture.h"
#include "items/Shield.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "screens/RunState.h"

namespace {
float ModelScale(Sword* sword) { return sword->model->transform()->localScale().x; }

// Brings the sword to `power` quietly and lets the feedback finish.
void SetPower(RunnerFixture& r, int power) {
    // Growth takes a difference, not a level, so the current power is subtracted first.
    r.sword()->Growth(power - r.sword()->power, false);
    r.Wait(0.5f);
}
}  // namespace

// Growth by 5 from 3: power 8, the model at 1 + scaling × 7, punched out by scaling × 5 and back.
TEST(SwordTest, GrowthScalesAndPunchesByTheModesScaling) {
    const struct {
        bool creative;
        // Scaling is 0.2 normally and 0.4 in creative mode: 1 + 0.2 × 7 = 2.4 and 1 + 0.4 × 7 =
        // 3.8.
        float scale, punch;
    } rows[] = {{false, 2.4f, 1.0f}, {true, 3.8f, 2.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.creative);
        GameFixture::Options options;
        options.creative = row.creative;
        // Short frames sample the punch finely enough to catch its peak within 3% of its height.
        options.frameTime = 1 / 480.f;
        RunnerFixture r(options);
        SetPower(r, 3);
        Sword* sword = r.sword();
        Color base = sword->model->material->color;
        sword->Growth(5, true);
        EXPECT_EQ(sword->power, 8);
        EXPECT_NEAR(ModelScale(sword), row.scale, 1e-5f);
        EXPECT_EQ(r.game->run->scaleText->text, "+5");
        float peak = 0.0f, brightest = 0.0f;
        for (int i = 0; i < 96; ++i) {  // 0.2 s
            r.Frame();
            peak = std::max(peak, ModelScale(sword));
            brightest = std::max(brightest, sword->model->material->color.g);
        }
        EXPECT_NEAR(peak, row.scale + row.punch, 0.03f * row.punch);
        // The flash must carry green at least about halfway from its base to 1.
        EXPECT_GT(brightest, base.g + 0.5f * (1.0f - base.g) - 0.01f);
        r.Wait(0.05f);
        EXPECT_NEAR(ModelScale(sword), row.scale, 1e-5f);
        EXPECT_NEAR(sword->model->material->color.g, base.g, 1e-4f);
    }
}

TEST(SwordTest, ReductionByTheWholePowerFailsAndKeepsIt) {
    const struct {
        int delta, power;
        bool fails;
        const char* text;
    } rows[] = {{2, 1, false, "-2"}, {3, 3, true, ""}, {7, 3, true, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.delta);
        RunnerFixture r;
        SetPower(r, 3);
        r.Touch();
        // Cleared so that an empty text afterwards shows a failing reduction wrote nothing.
        r.game->run->scaleText->text.clear();
        Sword* sword = r.sword();
        sword->Reduction(row.delta);
        EXPECT_EQ(sword->power, row.power);
        EXPECT_EQ(r.game.state(), row.fails ? GameState::Fail : GameState::Run);
        EXPECT_EQ(sword->gameObject()->activeSelf(), !row.fails);
        EXPECT_EQ(r.game->run->scaleText->text, row.text);
        if (!row.fails) {
            EXPECT_NEAR(ModelScale(sword), 1.0f, 1e-5f);
            continue;
        }
        r.Wait(4.0f);
        r.game->Revive();
        EXPECT_TRUE(sword->gameObject()->activeSelf());
        EXPECT_EQ(sword->power, 3);
        EXPECT_EQ(sword->transform()->localPosition(), Vector3(0, 0, 0.5f));
    }
}

// The box widens with the swing speed, 1 + speed / 4 up to 7 times, on top of the correction for
// the blade's size; only the width changes.
TEST(SwordTest, BoxWidthFollowsTheSwingSpeed) {
    RunnerFixture r;
    SetPower(r, 5);
    Sword* sword = r.sword();
    // Power 5 grows the model by 0.2 × 4 = 0.8, and half of that is corrected for: 1 / 1.4, about
    // 0.714.
    float sizeScale = 1.0f / (1.0f + 0.2f * 4.0f * 0.5f);
    EXPECT_NEAR(sword->sizeScale(), sizeScale, 1e-6f);
    const struct {
        float speed, widening;
    } rows[] = {{0.0f, 1.0f}, {-8.0f, 3.0f}, {24.0f, 7.0f}, {60.0f, 7.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        r.player()->lookVelocity = row.speed;
        r.Frame();
        Vector3 size = sword->box->size();
        EXPECT_NEAR(size.x, row.widening * sizeScale * sword->size().x, 1e-5f);
        EXPECT_EQ(size.y, sword->size().y);
        EXPECT_EQ(size.z, sword->size().z);
    }
}

// After a failure the dropped sword touches nothing: a block and a shield laid where it lies
// stay whole, and a revive goes on with the power and score the run failed with.
TEST(SwordTest, ADroppedSwordActsOnNothingAndAReviveGoesOnFromTheFailure) {
    ItemFixture f;
    f.Run();
    f.SetPower(4);
    f.Wait(0.5f);
    f.player()->score = 7;
    f.game->Fail();
    f.Wait(1.5f);  // fallen and at rest on the road
    Vector3 at = f.sword()->box->transform()->position();
    Item* block = f.Make<Item>("cut", at - Vector3{0, 0.55f, 0});
    Item* shield = f.Make<Item>("shield", at);
    ASSERT_TRUE(block && shield);
    Handle<Item> cut(block), obstacle(shield);
    f.Wait(1.0f);
    ASSERT_TRUE(cut && obstacle);
    EXPECT_TRUE(cut->coll->enabled());
    EXPECT_TRUE(obstacle->coll->enabled());
    EXPECT_EQ(f.player()->score, 7);
    EXPECT_EQ(f.sword()->power, 4);

    f.game->Revive();
    EXPECT_EQ(f.game.state(), GameState::Run);
    EXPECT_EQ(f.sword()->power, 4);
    EXPECT_EQ(f.player()->score, 7);
    EXPECT_TRUE(f.sword()->box->enabled());
}
