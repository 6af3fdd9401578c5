#include "platform/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace {
SolverBody fixedBody;  // infinite mass, at rest

// What an iteration reads and writes of a body, packed.
struct Motion {
    Vector3 velocity, angularVelocity;
    float inverseMass;
    Vector3 VelocityAt(Vector3 offset) const {
        return velocity + Vector3::Cross(angularVelocity, offset);
    }
};

// A contact that an impulse can change, with the solver's working values.
struct Row {
    int a, b;  // b = -1 against the world
    Vector3 normal, tangent1, tangent2, ra, rb;
    // The turn that a unit impulse along the normal and the tangents gives each side.
    Vector3 spinA[3], spinB[3];
    float normalMass, tangentMass1, tangentMass2, target;
    float normalImpulse = 0, tangentImpulse1 = 0, tangentImpulse2 = 0;
};
std::vector<Row> rows;
std::vector<Motion> motions;

// The turn of one side per unit impulse along `dir`, and its share in the effective mass.
float InertiaAlong(const SolverBody& a, Vector3 ra, Vector3 dir, Vector3& spin) {
    spin = a.ApplyInverseInertia(Vector3::Cross(ra, dir));
    return Vector3::Dot(dir, Vector3::Cross(spin, ra));
}

float MassAlong(Row& c, const SolverBody& a, const SolverBody& b, int axis, Vector3 dir) {
    float k = a.inverseMass + b.inverseMass;
    k += InertiaAlong(a, c.ra, dir, c.spinA[axis]);
    k += InertiaAlong(b, c.rb, dir, c.spinB[axis]);
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

// Against the world: its side adds exactly nothing, so it is left out.
float MassAlongFixed(Row& c, const SolverBody& a, int axis, Vector3 dir) {
    float k = a.inverseMass;
    k += InertiaAlong(a, c.ra, dir, c.spinA[axis]);
    c.spinB[axis] = Vector3{};
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

// An impulse along the normal (axis 0) or the tangents (1, 2): the turns were worked out once
// per step, as the impulse only scales them.
template <bool Fixed>
[[gnu::always_inline]] inline void Push(const Row& c, Motion& a, Motion& b, Vector3 dir, int axis,
                                        float amount) {
    a.velocity += dir * (amount * a.inverseMass);
    a.angularVelocity += c.spinA[axis] * amount;
    if (Fixed) return;
    b.velocity -= dir * (amount * b.inverseMass);
    b.angularVelocity -= c.spinB[axis] * amount;
}

void Tangents(Vector3 n, Vector3& t1, Vector3& t2) {
    Vector3 helper = std::fabs(n.x) < 0.57f ? Vector3::right() : Vector3::up();
    t1 = Vector3::Cross(n, helper).normalized();
    t2 = Vector3::Cross(n, t1);
}

// Neither mass nor inertia: the world, or a sleeping body holding still like a wall.
bool Immovable(const SolverBody& b) {
    return b.inverseMass == 0.0f && b.inverseInertia == Vector3{};
}

// One iteration on one contact. Against the world (`Fixed`), the other side's velocity is zero
// and stays zero, so its terms are skipped.
template <bool Fixed>
[[gnu::always_inline]] inline void Solve(Row& c, Motion& a, Motion& b, float friction) {
    auto relative = [&] {
        return Fixed ? a.VelocityAt(c.ra) : a.VelocityAt(c.ra) - b.VelocityAt(c.rb);
    };
    Vector3 rel = relative();
    float vn = Vector3::Dot(rel, c.normal);
    float total = std::max(c.normalImpulse + (c.target - vn) * c.normalMass, 0.0f);
    float delta = total - c.normalImpulse;
    c.normalImpulse = total;
    Push<Fixed>(c, a, b, c.normal, 0, delta);

    // Friction within the cone of the normal impulse.
    rel = relative();
    float t1 = c.tangentImpulse1 - Vector3::Dot(rel, c.tangent1) * c.tangentMass1;
    float t2 = c.tangentImpulse2 - Vector3::Dot(rel, c.tangent2) * c.tangentMass2;
    float limit = friction * c.normalImpulse;
    float len = std::sqrt(t1 * t1 + t2 * t2);
    if (len > limit && len > 0.0f) t1 *= limit / len, t2 *= limit / len;
    float d1 = t1 - c.tangentImpulse1, d2 = t2 - c.tangentImpulse2;
    c.tangentImpulse1 = t1;
    c.tangentImpulse2 = t2;
    Push<Fixed>(c, a, b, c.tangent1, 1, d1);
    Push<Fixed>(c, a, b, c.tangent2, 2, d2);
}
}  // namespace

void ContactSolver::SolveVelocities(std::vector<SolverBody>& bodies,
                                    std::vector<SolverContact>& contacts, float friction,
                                    float restitution, float dt) {
    fixedBody = SolverBody{};
    auto bodyOf = [&](int i) -> SolverBody& { return i >= 0 ? bodies[i] : fixedBody; };
    // Contacts between two sides that cannot move (a sleeping body on the ground) are left out:
    // no impulse could change anything there.
    rows.clear();
    for (const auto& k : contacts) {
        SolverBody& a = bodyOf(k.a);
        SolverBody& b = bodyOf(k.b);
        if (Immovable(a) && Immovable(b)) continue;
        Row& c = rows.emplace_back();
        c.a = k.a, c.b = k.b;
        c.normal = k.normal;
        c.ra = k.point - a.centerOfMass;
        c.rb = k.b >= 0 ? k.point - b.centerOfMass : Vector3{};
        Tangents(c.normal, c.tangent1, c.tangent2);
        float approach;
        if (c.b >= 0) {
            c.normalMass = MassAlong(c, a, b, 0, c.normal);
            c.tangentMass1 = MassAlong(c, a, b, 1, c.tangent1);
            c.tangentMass2 = MassAlong(c, a, b, 2, c.tangent2);
            approach = Vector3::Dot(a.VelocityAt(c.ra) - b.VelocityAt(c.rb), c.normal);
        } else {
            c.normalMass = MassAlongFixed(c, a, 0, c.normal);
            c.tangentMass1 = MassAlongFixed(c, a, 1, c.tangent1);
            c.tangentMass2 = MassAlongFixed(c, a, 2, c.tangent2);
            approach = Vector3::Dot(a.VelocityAt(c.ra), c.normal);
        }
        if (k.depth < 0.0f)
            c.target = k.depth / dt;
        else
            c.target = approach < -kBounceThreshold ? -restitution * approach : 0.0f;
    }
    motions.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i)
        motions[i] = {bodies[i].velocity, bodies[i].angularVelocity, bodies[i].inverseMass};
    Motion still{};
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (Row& c : rows) {
            if (c.b >= 0)
                Solve<false>(c, motions[c.a], motions[c.b], friction);
            else
                Solve<true>(c, motions[c.a], still, friction);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].velocity = motions[i].velocity;
        bodies[i].angularVelocity = motions[i].angularVelocity;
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
