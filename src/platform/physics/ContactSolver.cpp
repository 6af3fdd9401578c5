#include "platform/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Lanes.h"

namespace {
// What an iteration reads and writes of a body, packed.
struct Motion {
    Lanes velocity, angularVelocity;
    float inverseMass;
    Lanes VelocityAt(Lanes offset) const { return velocity + Cross(angularVelocity, offset); }
};

// A body's pose and mass as the setup of the contacts reads them.
struct Frame {
    Lanes rotation, inverseRotation, inverseInertia, centerOfMass;
    float w, inverseMass;
    // SolverBody::ApplyInverseInertia: two turns as Quaternion * Vector3 does them.
    Lanes ApplyInverseInertia(Lanes v) const {
        return Rotate(rotation, w, inverseInertia * Rotate(inverseRotation, w, v));
    }
};

// A contact that an impulse can change, with the solver's working values.
struct Row {
    Lanes normal, tangent1, tangent2, ra, rb;
    // The turn that a unit impulse along the normal and the tangents gives each side.
    Lanes spinA[3], spinB[3];
    int a, b;  // b = -1 against the world
    int contact;
    float normalMass, tangentMass1, tangentMass2, target;
    float normalImpulse, tangentImpulse1, tangentImpulse2;
};
std::vector<Row> rows;
std::vector<Frame> frames;
std::vector<Motion> motions;

// The turn of one side per unit impulse along `dir`, and its share in the effective mass.
float InertiaAlong(const Frame& a, Lanes ra, Lanes dir, Lanes& spin) {
    spin = a.ApplyInverseInertia(Cross(ra, dir));
    return Dot(dir, Cross(spin, ra));
}

float MassAlong(Row& c, const Frame& a, const Frame& b, int axis, Lanes dir) {
    float k = a.inverseMass + b.inverseMass;
    k += InertiaAlong(a, c.ra, dir, c.spinA[axis]);
    k += InertiaAlong(b, c.rb, dir, c.spinB[axis]);
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

// Against the world: its side adds exactly nothing, so it is left out.
float MassAlongFixed(Row& c, const Frame& a, int axis, Lanes dir) {
    float k = a.inverseMass;
    k += InertiaAlong(a, c.ra, dir, c.spinA[axis]);
    c.spinB[axis] = Splat(0.0f);
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

// An impulse along the normal (axis 0) or the tangents (1, 2): the turns were worked out once
// per step, as the impulse only scales them.
template <bool Fixed>
[[gnu::always_inline]] inline void Push(const Row& c, Motion& a, Motion& b, Lanes dir, int axis,
                                        float amount) {
    a.velocity += dir * Splat(amount * a.inverseMass);
    a.angularVelocity += c.spinA[axis] * Splat(amount);
    if (Fixed) return;
    b.velocity -= dir * Splat(amount * b.inverseMass);
    b.angularVelocity -= c.spinB[axis] * Splat(amount);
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
    Lanes rel = relative();
    float vn = Dot(rel, c.normal);
    float total = std::max(c.normalImpulse + (c.target - vn) * c.normalMass, 0.0f);
    float delta = total - c.normalImpulse;
    c.normalImpulse = total;
    Push<Fixed>(c, a, b, c.normal, 0, delta);

    // Friction within the cone of the normal impulse.
    rel = relative();
    float t1 = c.tangentImpulse1 - Dot(rel, c.tangent1) * c.tangentMass1;
    float t2 = c.tangentImpulse2 - Dot(rel, c.tangent2) * c.tangentMass2;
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
    // The world (-1) has neither mass nor inertia.
    auto immovable = [&](int i) { return i < 0 || Immovable(bodies[i]); };
    frames.resize(bodies.size());
    motions.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        const SolverBody& b = bodies[i];
        const Quaternion& q = b.rotation;
        frames[i] = {ToLanes({q.x, q.y, q.z}),
                     ToLanes({-q.x, -q.y, -q.z}),
                     ToLanes(b.inverseInertia),
                     ToLanes(b.centerOfMass),
                     q.w,
                     b.inverseMass};
        motions[i] = {ToLanes(b.velocity), ToLanes(b.angularVelocity), b.inverseMass};
    }
    // Contacts between two sides that cannot move (a sleeping body on the ground) are left out:
    // no impulse could change anything there.
    rows.clear();
    for (size_t index = 0; index < contacts.size(); ++index) {
        SolverContact& k = contacts[index];
        if (immovable(k.a) && immovable(k.b)) {
            k.normalImpulse = k.tangentImpulse1 = k.tangentImpulse2 = 0.0f;
            continue;
        }
        const Frame& a = frames[k.a];
        const Motion& va = motions[k.a];
        Row& c = rows.emplace_back();
        c.a = k.a, c.b = k.b;
        c.contact = static_cast<int>(index);
        c.normal = ToLanes(k.normal);
        Lanes point = ToLanes(k.point);
        c.ra = point - a.centerOfMass;
        Vector3 t1, t2;
        Tangents(k.normal, t1, t2);
        c.tangent1 = ToLanes(t1), c.tangent2 = ToLanes(t2);
        float approach;
        if (c.b >= 0) {
            const Frame& b = frames[k.b];
            c.rb = point - b.centerOfMass;
            c.normalMass = MassAlong(c, a, b, 0, c.normal);
            c.tangentMass1 = MassAlong(c, a, b, 1, c.tangent1);
            c.tangentMass2 = MassAlong(c, a, b, 2, c.tangent2);
            approach = Dot(va.VelocityAt(c.ra) - motions[k.b].VelocityAt(c.rb), c.normal);
        } else {
            c.rb = Splat(0.0f);
            c.normalMass = MassAlongFixed(c, a, 0, c.normal);
            c.tangentMass1 = MassAlongFixed(c, a, 1, c.tangent1);
            c.tangentMass2 = MassAlongFixed(c, a, 2, c.tangent2);
            approach = Dot(va.VelocityAt(c.ra), c.normal);
        }
        if (k.depth < 0.0f)
            c.target = k.depth / dt;
        else
            c.target = approach < -kBounceThreshold ? -restitution * approach : 0.0f;
        c.normalImpulse = std::max(k.normalImpulse, 0.0f) * kWarmStart;
        c.tangentImpulse1 = k.tangentImpulse1 * kWarmStart;
        c.tangentImpulse2 = k.tangentImpulse2 * kWarmStart;
    }
    Motion still{Splat(0.0f), Splat(0.0f), 0.0f};
    // The last step's impulses first: all of them, before any is solved again.
    for (Row& c : rows) {
        if (c.normalImpulse == 0.0f && c.tangentImpulse1 == 0.0f && c.tangentImpulse2 == 0.0f)
            continue;
        Motion& a = motions[c.a];
        Motion& b = c.b >= 0 ? motions[c.b] : still;
        auto push = [&](Lanes dir, int axis, float amount) {
            if (c.b >= 0)
                Push<false>(c, a, b, dir, axis, amount);
            else
                Push<true>(c, a, b, dir, axis, amount);
        };
        push(c.normal, 0, c.normalImpulse);
        push(c.tangent1, 1, c.tangentImpulse1);
        push(c.tangent2, 2, c.tangentImpulse2);
    }
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (Row& c : rows) {
            if (c.b >= 0)
                Solve<false>(c, motions[c.a], motions[c.b], friction);
            else
                Solve<true>(c, motions[c.a], still, friction);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].velocity = ToVector(motions[i].velocity);
        bodies[i].angularVelocity = ToVector(motions[i].angularVelocity);
    }
    for (const Row& c : rows) {
        SolverContact& k = contacts[static_cast<size_t>(c.contact)];
        k.normalImpulse = c.normalImpulse;
        k.tangentImpulse1 = c.tangentImpulse1;
        k.tangentImpulse2 = c.tangentImpulse2;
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
