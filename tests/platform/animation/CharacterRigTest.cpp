/*
 * Builds a character body under a fresh object, drives its animator and checks where the parts end
 * up after whole frames. The fixture holds the application, rig and animator; tests set Run, Look,
 * Win or hand goals, call Step so that the frames apply them, then read the transforms. The later
 * tests cover when a pose is taken: parts set by hand while posing is off, a pose first read after
 * the body has moved, and a rig destroyed before its pose was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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
        // A fixed 1/60 second a frame, so Step(30) is half a second of game time whatever the
        // machine's speed.
        for (int i = 0; i < frames; ++i) app.Step(1 / 60.f);
    }
    // Heading of the torso about the vertical, in degrees (+ is to the right).
    float TorsoYaw() const {
        Vector3 f = rig->spine->forward();
        // With x first, forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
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
    // Forty frames are two thirds of a second; the widest gap is kept because it shrinks to
    // nothing each time the feet pass.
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
    // The last case shows the limit: Look 3 gives the same 30 degrees as Look 1, not 90. Going
    // from 1 to -1 has to turn the torso 60 degrees within the two frames.
    for (const Case& c : cases) {
        animator->SetFloat("Look", c.look);
        Step(2);
        EXPECT_NEAR(TorsoYaw(), c.yaw, 1.0f) << "Look " << c.look;
    }
}

TEST_F(CharacterRigTest, HandsReachTheirGoalsAndStopShortOfUnreachableOnes) {
    Vector3 goal;
    float weight = 1;
    // Goal and weight are captured by reference, so changing the locals below changes what the
    // next frames ask for.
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
    // A dot product of unit vectors above 0.999 means less than about 2.6 degrees between them.
    EXPECT_GT(Vector3::Dot(toGoal, toHand), 0.999f);

    // No weight: the hands hang where the pose puts them.
    weight = 0;
    Step(2);
    EXPECT_GT(Vector3::Distance(rig->handR->position(), goal), 2.0f);
    EXPECT_LT(rig->handR->position().y, 1.0f);
}

TEST_F(CharacterRigTest, WinRaisesTheArmsUntilTheRunResumes) {
    // The comma runs five frames before the height is read, so the idle pose is in place by then.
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
            // The rig goes back on first, so that the second pass tests the disabled animator
            // alone.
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

namespace {
uint32_t Bits(float v) {
    uint32_t b;
    // Compared as bits, 0.0f and -0.0f differ, and the smallest rounding difference shows too.
    std::memcpy(&b, &v, sizeof b);
    return b;
}
// Every part's local pose, to the bit.
std::vector<uint32_t> PoseBits(CharacterRig* rig) {
    std::vector<uint32_t> out;
    for (Transform* part : rig->parts()) {
        Vector3 p = part->localPosition();
        Quaternion q = part->localRotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.push_back(Bits(v));
    }
    return out;
}
}  // namespace

TEST_F(CharacterRigTest, APoseReadLateIsTheFramesOwnThoughTheCharacterMovedOn) {
    // Two characters posed alike: one is looked at after every frame, the other only at the
    // end, after its body has run on and turned as the first one's did.
    GameObject* root = rig->transform()->parent()->gameObject();
    GameObject* twinRoot = NewObject("Twin");
    CharacterRig* twin = BuildCharacterBody(twinRoot->transform(), CharacterLook{});
    Animator* twinAnimator = twinRoot->GetComponent<Animator>();
    for (Animator* a : {animator, twinAnimator}) {
        a->SetFloat("Run", 1);
        // The pointer is captured by value: the callback runs in later frames, when the loop
        // variable is gone.
        a->onAnimatorIK = [a] {
            for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
                a->SetIKPosition(g, {0.1f, 1.3f, 0.6f});
                a->SetIKPositionWeight(g, 1);
                a->SetIKRotation(g, Quaternion::Euler(10, 20, 30));
                a->SetIKRotationWeight(g, 0.5f);
            }
        };
    }
    for (int frame = 0; frame < 20; ++frame) {
        Step(1);
        PoseBits(rig);  // looked at as soon as it is posed
        for (GameObject* o : {root, twinRoot}) {
            // Both bodies move alike after the frame was posed. After the last one they stand at z
            // 6.0, turned 133 degrees, and the twin's first read must not work out its hands from
            // that place.
            o->transform()->setPosition({0.0f, 0.0f, 0.3f * static_cast<float>(frame + 1)});
            o->transform()->setLocalEulerAngles({0.0f, 7.0f * static_cast<float>(frame), 0.0f});
        }
    }
    EXPECT_EQ(PoseBits(twin), PoseBits(rig));
    EXPECT_LT(Vector3::Distance(twin->handR->position(), rig->handR->position()), 1e-6f);
}

TEST_F(CharacterRigTest, ARigDestroyedBeforeItsPoseWasReadLeavesThePartsPosed) {
    animator->SetFloat("Look", 1);
    Step(10);
    // Kept apart, since the rig that holds the pointer is about to be destroyed.
    Transform* spine = rig->spine;
    // The test has read no part since the frames ran, so the pose of Look 1, 30 degrees, has to
    // survive the rig.
    Scene::current()->DestroyComponent(rig);
    Step(1);
    Vector3 f = spine->forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 30.0f, 1.0f);
}
