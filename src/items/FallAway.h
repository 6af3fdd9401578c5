#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class GameObject;
class Rigidbody;

// Put on a piece thrown off by a cut. A piece that has fallen `depth` below the lowest point of
// the road within its reach, is still falling and is out of the camera's view can neither be
// seen nor land on anything again, so its object is put away (made inactive) and no longer
// simulated; the timer that destroys the piece still does so.
class FallAway : public Behaviour {
public:
    SABRE_COMPONENT(FallAway, Behaviour);
    static constexpr float depth = 4.0f;
    // Further than a piece flies along the ground in its few seconds.
    static constexpr float reach = 30.0f;
    float floor = 0.0f;  // lowest point of the road within reach
    Handle<Rigidbody> body;

    // Watches the object that `body` moves, below the current level's road around it. Unless
    // the level's pieces can be collected the body becomes debris, and with no frame drawn it is
    // put away at once.
    static void Watch(Rigidbody* body);
    // The lowest point of the road within `reach` of `around` on the ground, and no higher
    // than `around` itself.
    static float LowestRoad(Vector3 around);

protected:
    void Update() override;
};
