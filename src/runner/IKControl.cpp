#include "runner/IKControl.h"

#include "platform/animation/Animator.h"
#include "platform/log/Check.h"
#include "platform/scene/Transform.h"

// The hand's targets come with the sword, set after the character is built.
void IKControl::Awake() {
    Check::Wired("IKControl", "content/CharacterContent.cpp", {{"animator", animator}});
}

void IKControl::OnEnable() {
    animator->onAnimatorIK = [this] { OnAnimatorIK(); };
}

void IKControl::OnDisable() { Release(); }

void IKControl::OnDestroy() { Release(); }

void IKControl::Release() {
    // The animator lives on the same model, so it is still there when this goes.
    if (!animator->destroyed()) animator->onAnimatorIK = nullptr;
}

void IKControl::OnAnimatorIK() {
    if (!position || !rotation) return;
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, position->position());
        animator->SetIKRotation(goal, rotation->rotation());
    }
}
