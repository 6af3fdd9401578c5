#pragma once
#include "platform/scene/Behaviour.h"

class Animator;
class Transform;

// Pins both hands of the character to the sword: on every IK pass of the animation each hand
// reaches for `position` and takes `rotation`'s world rotation. Disabling it lets go.
class IKControl : public Behaviour {
public:
    SABRE_COMPONENT(IKControl, Behaviour);
    Animator* animator = nullptr;
    Transform* position = nullptr;
    Transform* rotation = nullptr;

    // One IK pass: right hand first, then the left.
    void OnAnimatorIK();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();
};
