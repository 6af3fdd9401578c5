#pragma once
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Player;
class Rigidbody;

// The pieces the runner carries for the Build finish, in the order they arrived. There is one
// backpack in the scene: it rides on the current runner's back and starts empty with every new
// runner (the pieces of the last level go with it).
class Backpack : public Behaviour {
public:
    SABRE_COMPONENT(Backpack, Behaviour);
    std::vector<Handle<Rigidbody>> bodies;
    // Where the pack rides, in the runner's own frame: its x spans the back from the left,
    // its y points out of the back (the stack grows that way), its z points up.
    Vector3 offset = {-0.5f, 1.05f, -0.2f};
    Vector3 euler = {-90.0f, 0.0f, 0.0f};

    static Backpack* active();

    // After 0.5 s the body stops, joins the pack and settles onto the stack over 0.5 s; then it
    // counts among `bodies`.
    void Collect(Rigidbody* body);

protected:
    void LateUpdate() override;

private:
    void Empty();

    Handle<Player> rider_;
    int generation_ = 0;  // bumped by Empty, so a collect still waiting is dropped
};
