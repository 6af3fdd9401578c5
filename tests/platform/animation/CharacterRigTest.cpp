#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterRig.h"
#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
class CharacterRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = NewObject("Player");
        rig = BuildCharacterBody(root->transform(), CharacterLook{});
        animator = root->GetComponent<Animator>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app.Step(1 / 60.f);
    }
    // Heading of the torso about the vertical, in degrees (+ is to the right).
    float TorsoYaw() const {
        Vector3 f = rig->spine->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    Application app;
    CharacterRig* rig = nullptr;
    Animator* animator = nullptr;
};
}  // namespace

TEST_F(CharacterRigTest, BuildsEveryPartUnderTheParentWithItsAnimator) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(rig->animator, animator);
    for (Transform* part : rig->parts()) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->IsChildOf(rig->transform()));
        EXPECT_NE(part->gameObject()->GetComponent<MeshRenderer>(), nullptr)
            << part->gameObject()->name;
    }
    // Standing: the feet on the parent's origin, the head well above.
    float lowest = 1e9f;
    for (MeshRenderer* r : rig->gameObject()->GetComponentsInChildren<MeshRenderer>())
        lowest = std::min(lowest, r->transform()->TransformPoint(r->boundsMin).y);
    EXPECT_NEAR(lowest, 0.0f, 0.02f);
    EXPECT_GT(rig->head->position().y, 1.4f);
}

TEST_F(CharacterRigTest, RunCycleSwingsTheLegsInTurnAndIdleKeepsThemStill) {
    animator->SetFloat("Run", 0);
    Step(30);
    float idle = Quaternion::Angle(rig->thighL->localRotation(), Quaternion::identity());
    EXPECT_LT(idle, 5.0f);

    animator->SetFloat("Run", 1);
    float maxApart = 0;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        // The feet pass each other: one ahead while the other is behind.
        float left = rig->shinL->position().z, right = rig->shinR->position().z;
        maxApart = std::max(maxApart, std::fabs(left - right));
    }
    EXPECT_GT(maxApart, 0.4f);
}

TEST_F(CharacterRigTest, LookTurnsTheTorsoToTheSwingSide) {
    struct Case {
        float look, yaw;
    } cases[] = {{1, 30}, {-1, -30}, {0, 0}, {3, 30}};
    for (const Case& c : cases) {
        animator->SetFloat("Look", c.look);
        Step(2);
        EXPECT_NEAR(TorsoYaw(), c.yaw, 1.0f) << "Look " << c.look;
    }
}

TEST_F(CharacterRigTest, HandsReachTheirGoalsAndStopShortOfUnreachableOnes) {
    Vector3 goal;
    float weight = 1;
    animator->onAnimatorIK = [&] {
        for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            animator->SetIKPosition(g, goal);
            animator->SetIKPositionWeight(g, weight);
        }
    };
    // In front of the chest: both hands get there.
    goal = {0, 1.2f, 0.4f};
    Step(2);
    EXPECT_LT(Vector3::Distance(rig->handR->position(), goal), 0.01f);
    EXPECT_LT(Vector3::Distance(rig->handL->position(), goal), 0.01f);

    // Far away: the arm points straight at it, at full length.
    goal = {3, 1.4f, 3};
    Step(2);
    Vector3 shoulder = rig->upperArmR->position();
    Vector3 toGoal = (goal - shoulder).normalized();
    Vector3 toHand = (rig->handR->position() - shoulder).normalized();
    EXPECT_GT(Vector3::Dot(toGoal, toHand), 0.999f);

    // No weight: the hands hang where the pose puts them.
    weight = 0;
    Step(2);
    EXPECT_GT(Vector3::Distance(rig->handR->position(), goal), 2.0f);
    EXPECT_LT(rig->handR->position().y, 1.0f);
}

TEST_F(CharacterRigTest, WinRaisesTheArmsUntilTheRunResumes) {
    float idleHand = (Step(5), rig->handL->position().y);
    animator->SetTrigger("Win");
    Step(30);
    EXPECT_GT(rig->handL->position().y, rig->head->position().y) << "arms up";
    EXPECT_GT(rig->handL->position().y, idleHand + 0.5f);
    animator->SetFloat("Run", 1);
    Step(30);
    EXPECT_LT(rig->handL->position().y, rig->head->position().y);
}

TEST_F(CharacterRigTest, StopsPosingWhenTheRigOrTheAnimatorIsDisabled) {
    animator->SetFloat("Run", 1);
    Step(5);
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 0)
            rig->setEnabled(false);
        else {
            rig->setEnabled(true);
            animator->enabled = false;
        }
        // What the ragdoll set stays.
        Quaternion dropped = Quaternion::Euler(70, 10, 0);
        rig->thighL->setLocalRotation(dropped);
        Step(10);
        EXPECT_LT(Quaternion::Angle(rig->thighL->localRotation(), dropped), 0.01f) << mode;
    }
}
