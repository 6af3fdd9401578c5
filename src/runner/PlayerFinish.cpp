// The finish choreography of the runner: the Slice approach and taps, the last hit, the Throw
// rise and throw, and the Build walk. Only the hit pose is here so far; the scripted moves are
// still to come, and until then the runner stands where the finish found it.
#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"
#include "runner/Player.h"

void Player::Finish() {}

void Player::Bonus() {}

void Player::Build() {}

void Player::LastHit() {}

void Player::Throw(int /*power*/) {}

void Player::FinishStep() {}

Tween Player::DOHit(float value, float duration, float angle) {
    return Tween::To([this] { return hit_; },
                     [this, angle](float v) {
                         hit_ = v;
                         if (animator) animator->SetFloat("Hit", hit_);
                         if (control) control->setLocalEulerAngles({angle * hit_, 0.0f, 0.0f});
                     },
                     value, duration)
        .SetEase(Ease::Linear)
        .SetLink(this);
}
