#include "platform/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace {
SolverBody fixedBody;  // infinite mass, at rest

float MassAlong(const SolverBody& a, const SolverBody& b, Vector3 ra, Vector3 rb, Vector3 dir) {
    float k = a.inverseMass + b.inverseMass;
    k += Vector3::Dot(dir, Vector3::Cross(a.ApplyInverseInertia(Vector3::Cross(ra, dir)), ra));
    k += Vector3::Dot(dir, Vector3::Cross(b.ApplyInverseInertia(Vector3::Cross(rb, dir)), rb));
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

void Push(SolverBody& a, SolverBody& b, Vector3 ra, Vector3 rb, Vector3 impulse) {
    a.velocity += impulse * a.inverseMass;
    a.angularVelocity += a.ApplyInverseInertia(Vector3::Cross(ra, impulse));
    b.velocity -= impulse * b.inverseMass;
    b.angularVelocity -= b.ApplyInverseInertia(Vector3::Cross(rb, impulse));
}

void Tangents(Vector3 n, Vector3& t1, Vector3& t2) {
    Vector3 helper = std::fabs(n.x) < 0.57f ? Vector3::right() : Vector3::up();
    t1 = Vector3::Cross(n, helper).normalized();
    t2 = Vector3::Cross(n, t1);
}
}  // namespace

void ContactSolver::SolveVelocities(std::vector<SolverBody>& bodies,
                                    std::vector<SolverContact>& contacts, float friction,
                                    float restitution, float dt) {
    fixedBody = SolverBody{};
    auto bodyOf = [&](int i) -> SolverBody& { return i >= 0 ? bodies[i] : fixedBody; };
    for (auto& c : contacts) {
        SolverBody& a = bodyOf(c.a);
        SolverBody& b = bodyOf(c.b);
        c.ra = c.point - a.centerOfMass;
        c.rb = c.b >= 0 ? c.point - b.centerOfMass : Vector3{};
        Tangents(c.normal, c.tangent1, c.tangent2);
        c.normalMass = MassAlong(a, b, c.ra, c.rb, c.normal);
        c.tangentMass1 = MassAlong(a, b, c.ra, c.rb, c.tangent1);
        c.tangentMass2 = MassAlong(a, b, c.ra, c.rb, c.tangent2);
        float approach = Vector3::Dot(a.VelocityAt(c.ra) - b.VelocityAt(c.rb), c.normal);
        if (c.depth < 0.0f)
            c.target = c.depth / dt;
        else
            c.target = approach < -kBounceThreshold ? -restitution * approach : 0.0f;
        c.normalImpulse = c.tangentImpulse1 = c.tangentImpulse2 = 0.0f;
    }
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (auto& c : contacts) {
            SolverBody& a = bodyOf(c.a);
            SolverBody& b = bodyOf(c.b);
            Vector3 rel = a.VelocityAt(c.ra) - b.VelocityAt(c.rb);
            float vn = Vector3::Dot(rel, c.normal);
            float total = std::max(c.normalImpulse + (c.target - vn) * c.normalMass, 0.0f);
            float delta = total - c.normalImpulse;
            c.normalImpulse = total;
            Push(a, b, c.ra, c.rb, c.normal * delta);

            // Friction within the cone of the normal impulse.
            rel = a.VelocityAt(c.ra) - b.VelocityAt(c.rb);
            float t1 = c.tangentImpulse1 - Vector3::Dot(rel, c.tangent1) * c.tangentMass1;
            float t2 = c.tangentImpulse2 - Vector3::Dot(rel, c.tangent2) * c.tangentMass2;
            float limit = friction * c.normalImpulse;
            float len = std::sqrt(t1 * t1 + t2 * t2);
            if (len > limit && len > 0.0f) t1 *= limit / len, t2 *= limit / len;
            Vector3 impulse =
                c.tangent1 * (t1 - c.tangentImpulse1) + c.tangent2 * (t2 - c.tangentImpulse2);
            c.tangentImpulse1 = t1;
            c.tangentImpulse2 = t2;
            Push(a, b, c.ra, c.rb, impulse);
        }
    }
}

void ContactSolver::Separate(std::vector<SolverBody>& bodies,
                             std::vector<SolverContact>& contacts) {
    constexpr float kFactor = 0.8f, kMaxShift = 0.5f;
    for (auto& b : bodies) b.shift = Vector3{};
    for (int iteration = 0; iteration < 3; ++iteration) {
        for (auto& c : contacts) {
            float ima = bodies[c.a].inverseMass;
            float imb = c.b >= 0 ? bodies[c.b].inverseMass : 0.0f;
            if (ima + imb <= 0.0f) continue;
            Vector3 moved = bodies[c.a].travel + bodies[c.a].shift;
            if (c.b >= 0) moved -= bodies[c.b].travel + bodies[c.b].shift;
            float error = c.depth - Vector3::Dot(moved, c.normal) - kSlop;
            if (error <= 0.0f) continue;
            float step = std::min(error * kFactor, kMaxShift) / (ima + imb);
            bodies[c.a].shift += c.normal * (step * ima);
            if (c.b >= 0) bodies[c.b].shift -= c.normal * (step * imb);
        }
    }
}
