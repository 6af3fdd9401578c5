#pragma once
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

// A moving body as the solver sees it.
struct SolverBody {
    Vector3 centerOfMass;
    Quaternion rotation;
    Vector3 inverseInertia;  // diagonal, in the body's own axes
    float inverseMass = 0.0f;
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 travel;  // moved since the contacts were found
    Vector3 shift;   // position correction found by Separate

    Vector3 ApplyInverseInertia(Vector3 v) const {
        Vector3 local = Quaternion::Inverse(rotation) * v;
        return rotation * Vector3::Scale(inverseInertia, local);
    }
};

// One touching point between body `a` and body `b` (or something that does not move, b = -1).
// The normal points from b towards a.
struct SolverContact {
    int a = -1, b = -1;
    Vector3 normal;
    float depth = 0.0f;
    Vector3 point;
    // The impulses along the normal and the two tangents: what the same contact took in the
    // last step going in (the solver starts from there), what it took in this one coming out.
    float normalImpulse = 0.0f, tangentImpulse1 = 0.0f, tangentImpulse2 = 0.0f;
};

// Sequential impulses with accumulated clamping, warm started from the last step's impulses:
// enough for pieces to land, slide, tip over and settle; not a general solver (no joints, one
// point per touching pair).
class ContactSolver {
public:
    // A resting contact starts from the impulse that held it in the last step, so a few
    // iterations settle it.
    static constexpr int kIterations = 6;
    // Of the last step's impulses, what a contact starts from: all of it would overshoot where
    // the bodies moved apart since.
    static constexpr float kWarmStart = 0.85f;
    // Contacts slower than this do not bounce, so resting bodies stay put.
    static constexpr float kBounceThreshold = 1.0f;
    // Penetration left in place so that resting contacts persist from step to step.
    static constexpr float kSlop = 0.01f;

    // A contact with a negative depth is a gap: it lets the bodies close it within the step
    // and stops them there.
    static void SolveVelocities(std::vector<SolverBody>& bodies,
                                std::vector<SolverContact>& contacts, float friction,
                                float restitution, float dt);
    // Pushes bodies apart along the contact normals (fills SolverBody::shift).
    static void Separate(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts);
};
