#include <gtest/gtest.h>

#include <set>

#include "ItemFixture.h"
#include "items/Door.h"
#include "items/GateRule.h"
#include "items/Multiplier.h"
#include "platform/app/Application.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
std::map<std::string, std::string> Fixed(bool isAdd, int value) {
    return {{"add", isAdd ? "1" : "0"}, {"value", std::to_string(value)}};
}
}  // namespace

// Reductions fail the run when they reach the whole power, and dividing rounds half to even.
TEST(GateTest, RuleChangesPowerAsTheLabelSays) {
    const struct {
        bool isAdd;
        int value, power;
        const char* label;
        int after;
        bool fails;
    } rows[] = {
        {true, -15, 20, "-15", 5, false},     {true, -15, 15, "-15", 15, true},
        {true, 10, 3, "+10", 13, false},      {false, 3, 4, "\u00D73", 12, false},
        {false, -4, 10, "\u00F74", 2, false},  // 7.5 rounds to 8
        {false, -2, 5, "\u00F72", 3, false},   // 2.5 rounds to 2
        {false, -2, 1, "\u00F72", 1, false},   // 0.5 rounds to 0
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label + std::to_string(row.power));
        ItemFixture f;
        f.Run();
        f.SetPower(row.power);
        EXPECT_EQ(GateRule::Label(row.isAdd, row.value), row.label);
        GateRule::Apply(row.isAdd, row.value, *f.sword());
        EXPECT_EQ(f.sword()->power, row.after);
        EXPECT_EQ(f.game.state(), row.fails ? GameState::Fail : GameState::Run);
    }
    EXPECT_EQ(GateRule::DivideReduction(10, -4), 8);
    EXPECT_EQ(GateRule::DivideReduction(1, -2), 0);
    EXPECT_EQ(GateRule::DivideReduction(9, -3), 6);
}

TEST(GateTest, DrawnValuesAreTheSixKindsAndFollowTheSeed) {
    const std::set<int> adds = {-20, -15, -10, 10, 15, 20}, factors = {-4, -3, -2, 2, 3, 4};
    std::set<int> seenAdds, seenFactors;
    for (int seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        bool isAdd = false;
        int value = 0;
        GateRule::Draw(isAdd, value);
        (isAdd ? seenAdds : seenFactors).insert(value);
        Random::InitState(seed);
        bool again = !isAdd;
        int valueAgain = 0;
        GateRule::Draw(again, valueAgain);
        EXPECT_EQ(again, isAdd);
        EXPECT_EQ(valueAgain, value);
    }
    EXPECT_EQ(seenAdds, adds);
    EXPECT_EQ(seenFactors, factors);
}

// The blade passing through changes nothing and leaves the gate live; the runner applies it once.
TEST(GateTest, DoorCountsOnlyTheRunner) {
    ItemFixture f;
    f.Run();
    f.SetPower(3);
    Door* door = f.Make<Door>("door", f.Aside(), 0.0f, Fixed(true, 10));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->text->text, "+10");
    for (int i = 0; i < 3; ++i) door->Enter(*f.sword());
    EXPECT_EQ(f.sword()->power, 3);
    EXPECT_TRUE(door->coll->enabled());
    EXPECT_TRUE(door->coll->isTrigger());

    door->Enter(*f.player());
    EXPECT_EQ(f.sword()->power, 13);
    EXPECT_FALSE(door->coll->isTrigger());
    f.Wait(0.6f);
    EXPECT_NEAR(door->text->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(door->text->color.a, 0.0f, 1e-4f);
}

TEST(GateTest, NegativeGatesTakeTheMinusMaterial) {
    ItemFixture f;
    Door* plus = f.Make<Door>("door", f.Aside(), 0.0f, Fixed(false, 2));
    Door* minus = f.Make<Door>("door", f.Aside(), 0.0f, Fixed(false, -2));
    Multiplier* sliced = f.Make<Multiplier>("multiplier", f.Aside(), 0.0f, Fixed(true, -10));
    EXPECT_NE(plus->model->material, plus->minus);
    EXPECT_EQ(minus->model->material, minus->minus);
    EXPECT_EQ(minus->text->text, "\u00F72");
    EXPECT_EQ(sliced->upperModel->material, sliced->minus);
    EXPECT_EQ(sliced->lowerModel->material, sliced->minus);
    EXPECT_EQ(sliced->text->text, "-10");
}

// How the upper half flies depends on the blade's angle to the runner's right: along the run it
// goes to the item's side and spins away, slanted it goes against the slant, across it goes
// straight up and forward without spin. Impulses are in the half's own axes.
TEST(GateTest, SplitThrowsTheUpperHalfByTheBladesAngle) {
    const struct {
        float look;   // degrees the control node is turned
        float side;   // x of the gate from the sword
        float yaw;    // the gate's own turn
        Vector3 own;  // velocity in the gate's axes
        float spin;   // sign of the spin about its up axis (0: none)
    } rows[] = {
        {0.0f, 1.0f, 0.0f, {1, 5, 3}, -1},  {0.0f, -1.0f, 0.0f, {-1, 5, 3}, 1},
        {45.0f, 0.0f, 0.0f, {-1, 5, 3}, 1}, {-45.0f, 0.0f, 30.0f, {1, 5, 3}, -1},
        {90.0f, 0.0f, 0.0f, {0, 5, 3}, 0},  {-90.0f, 0.0f, -20.0f, {0, 5, 3}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.look);
        ItemFixture f;
        f.game.app.AddHook(Application::Phase::Render, [](float) {});  // the halves fly
        f.SetPower(3);
        f.player()->control->setLocalRotation(Quaternion::Euler(0, row.look, 0));
        Vector3 at = f.sword()->transform()->position() + Vector3{row.side, -0.95f, 6.0f};
        Multiplier* gate = f.Make<Multiplier>("multiplier", at, row.yaw, Fixed(true, 10));
        gate->Enter(*f.sword());
        EXPECT_FALSE(gate->coll->enabled());
        EXPECT_EQ(f.sword()->power, 13);
        Rigidbody* upper = gate->upperBody;
        ASSERT_FALSE(upper->isKinematic());
        Vector3 own = gate->transform()->InverseTransformDirection(upper->velocity);
        EXPECT_NEAR(Vector3::Distance(own, row.own), 0.0f, 1e-4f);

        f.Frame();
        while (Time::hitStopLeft > 0.0f) f.Frame();  // the cut's hit-stop holds the halves
        float spin = upper->angularVelocity.y;
        if (row.spin == 0)
            EXPECT_NEAR(spin, 0.0f, 1e-4f);
        else
            EXPECT_GT(spin * row.spin, 0.5f);
        EXPECT_FALSE(gate->lowerBody->isKinematic());
        EXPECT_TRUE(gate->upperMesh->enabled());
        EXPECT_TRUE(gate->lowerMesh->enabled());
        f.Wait(3.1f);
        EXPECT_EQ(gate->gameObject()->transform()->childCount(), 1);  // only the label is left
    }
}
