/*
 * Hooks a callback into the animator while enabled and drives both hands to one shared position
 * and rotation at full weight. The callback captures `this`, so Release clears it on disable and
 * again on destroy, before it could outlive the component.
 */
#include "runner/IKControl.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"

void IKControl::OnEnable() {
    if (animator) animator->onAnimatorIK = [this] { OnAnimatorIK(); };
}

void IKControl::OnDisable() { Release(); }

void IKControl::OnDestroy() { Release(); }

void IKControl::Release() {
    // The animator lives on the same model, so it is still there when this goes.
    if (animator && !animator->destroyed()) animator->onAnimatorIK = nullptr;
}

void IKControl::OnAnimatorIK() {
    if (!animator || !position || !rotation) return;
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, position->position());
        animator->SetIKRotation(goal, rotation->rotation());
    }
}
