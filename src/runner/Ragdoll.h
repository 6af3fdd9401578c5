#pragma once
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

class Rigidbody;
class Transform;

// Physics bodies standing in for the parts of the character's body. While the ragdoll is shown
// and its bodies are kinematic they follow the animated parts; once they are dynamic they carry
// the parts, held together at the joints (ball joints solved on positions after the physics
// steps: the physics has no joints of its own).
class Ragdoll : public Behaviour {
public:
    SABRE_COMPONENT(Ragdoll, Behaviour);
    struct Bone {
        Rigidbody* body = nullptr;  // the stand-in, its origin on the part's joint
        Transform* part = nullptr;  // the animated part it carries
        int parent = -1;            // index of the bone it hangs from
    };
    std::vector<Bone> bones;  // parents before children
    int iterations = 4;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Snap();
    void SolveJoints(float dt);
    // Where each bone's joint sits in its parent's body, taken when the ragdoll is shown.
    std::vector<Vector3> anchors_;
    std::vector<Vector3> before_;  // positions before this frame's joint corrections
};
