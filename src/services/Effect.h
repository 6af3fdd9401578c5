#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

// The one place where game events become particles, sounds and haptic pulses.
// Stand-in until the effects are built: the runner's calls land here and do nothing yet.
class Effect : public Behaviour {
public:
    static Effect* active();

    void Slash(float speed);
    void Fail(Vector3 point);
    void SwordGrow();
};
