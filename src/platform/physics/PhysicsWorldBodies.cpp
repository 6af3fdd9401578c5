// The moving half of PhysicsWorld: dynamic bodies fall, tumble, land and go to sleep.
#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Lanes.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
constexpr float kSleepSpeed = 0.15f;  // m/s
constexpr float kSleepSpin = 0.2f;    // rad/s
constexpr float kSleepDelay = 0.5f;   // seconds at rest before sleeping
// Divides the spin of a touching body by 1 + 2 * dt: a step of 0.02 s leaves about 96% of it.
constexpr float kRollingDamping = 2.0f;

// Positions count as the same when closer than 1e-5, which leaves room for the rounding of a trip
// through a parent's transform.
bool SamePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return (p - p2).sqrMagnitude() < 1e-10f && q == q2;
}

// Awake and faster than a body that is about to sleep.
bool Moving(const Rigidbody& b) {
    // Too much of either speed is enough; a sleeping body never counts as moving.
    return !b.IsSleeping() && (b.velocity.sqrMagnitude() > kSleepSpeed * kSleepSpeed ||
                               b.angularVelocity.sqrMagnitude() > kSleepSpin * kSleepSpin);
}

void Wake(Rigidbody& b) {
    if (b.IsSleeping()) b.WakeUp();
}

// Counts ancestors: 0 for a root, 2 for a grandchild.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}
}  // namespace

// Brings `dynamics` up to date, sorts it parents first and loads each body's pose into its slot
// for this step.
void PhysicsWorld::Impl::ListDynamics() {
    // Listed again only when a body came, went or changed kind.
    if (dynamicsChanged) {
        dynamicsChanged = false;
        dynamics.clear();
        for (size_t i = 0; i < bodies.size(); ++i) {
            auto& b = bodies[i];
            if (!b.body) continue;
            Rigidbody& rb = *b.body;
            bool dynamic = !rb.isKinematic_;
            if (dynamic && !b.dynamic) {
                // GatherContacts compares this with `step` to find pairs that already overlapped
                // when the body was let go. With poseValid_ cleared, the loop below takes the pose
                // from the transform and not from an older physics pose.
                b.dynamicSince = step;
                rb.poseValid_ = false;
                rb.WakeUp();
            }
            if (dynamic != b.dynamic) {
                b.dynamic = dynamic;
                for (int ci : b.colliders) PlaceMover(ci);
            }
            if (!dynamic) {
                // Stored poses go stale while the game drives the body, so neither the next
                // dynamic step nor Interpolate may use them.
                rb.poseValid_ = false;
                continue;
            }
            dynamics.push_back(static_cast<int>(i));
        }
    }
    // Depths are read anew each step, even when the list itself was kept; equal depths fall back
    // to the serial.
    for (int i : dynamics) bodies[i].depth = DepthOf(bodies[i].body->transform());
    // Parents are written before their children; usually they already are.
    auto before = [this](int x, int y) {
        const auto &a = bodies[x], &b = bodies[y];
        return a.depth != b.depth ? a.depth < b.depth : a.serial < b.serial;
    };
    if (!std::is_sorted(dynamics.begin(), dynamics.end(), before))
        std::sort(dynamics.begin(), dynamics.end(), before);
    // Read every pose before writing any: writing a parent moves its children.
    for (int i : dynamics) {
        auto& b = bodies[i];
        Rigidbody& rb = *b.body;
        const Transform* t = rb.transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        // The transform still shows what was last put there, which may be a pose blended by
        // Interpolate. The step goes on from the exact physics pose instead.
        if (rb.poseValid_ && SamePose(p, q, rb.shownPosition_, rb.shownRotation_)) {
            b.position = rb.physicsPosition_;
            b.rotation = rb.physicsRotation_;
        } else {
            // First step as a dynamic body, or the game moved it.
            if (rb.poseValid_) rb.WakeUp();
            b.position = rb.physicsPosition_ = p;
            b.rotation = rb.physicsRotation_ = q;
            rb.poseValid_ = true;
        }
    }
    // Puts the physics poses back on the transforms, in place of blended ones.
    WritePoses();
}

void PhysicsWorld::Impl::WritePoses() {
    // Runs in the order of `dynamics`: writing a parent carries its children along, and each child
    // is compared and corrected after that.
    for (int i : dynamics) {
        auto& b = bodies[i];
        Transform* t = b.body->transform();
        // An equal pose is not written, since a pose change makes the watcher queue the
        // transform's colliders for a refresh.
        if (!(t->position() == b.position)) t->setPosition(b.position);
        Quaternion q = t->rotation();
        if (q.x != b.rotation.x || q.y != b.rotation.y || q.z != b.rotation.z ||
            q.w != b.rotation.w)
            t->setRotation(b.rotation);
    }
}

void PhysicsWorld::Impl::UpdateMassProperties(BodySlot& b) {
    Rigidbody& rb = *b.body;
    if (!b.massDirty && b.massOf == rb.SafeMass()) return;
    b.massDirty = false;
    b.massOf = rb.SafeMass();
    // The turn back into the body's axes, as Quaternion::Inverse(rotation) * v.
    Lanes back = ToLanes({-b.rotation.x, -b.rotation.y, -b.rotation.z}),
          position = ToLanes(b.position);
    float w = b.rotation.w;
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo;
    bool any = false;
    // Solid shapes carry the mass; a body with triggers only uses those.
    for (int pass = 0; pass < 2 && !any; ++pass) {
        for (int ci : b.colliders) {
            const auto& s = colliders[ci];
            if (!s.active || (pass == 0 && s.trigger)) continue;
            const Shape& shape = shapes[ci].shape;
            Lanes c = Rotate(back, w, ToLanes(shape.center) - position), ext = Splat(0.0f);
            if (shape.kind == LocalShape::Kind::Box) {
                for (int k = 0; k < 3; ++k)
                    ext += Fabs(Rotate(back, w, ToLanes(shape.axis[k]))) * Splat(shape.half[k]);
            } else {
                Lanes d = Rotate(back, w, ToLanes(shape.b) - ToLanes(shape.a)) * Splat(0.5f);
                ext = Fabs(d) + Splat(shape.radius);
            }
            lo = Vector3::Min(lo, ToVector(c - ext));
            hi = Vector3::Max(hi, ToVector(c + ext));
            any = true;
        }
    }
    Vector3 h{0.5f, 0.5f, 0.5f};
    rb.centerOfMass_ = Vector3{};
    if (any) {
        rb.centerOfMass_ = (lo + hi) * 0.5f;
        h = Vector3::Max((hi - lo) * 0.5f, Vector3{0.02f, 0.02f, 0.02f});
    }
    // A solid box of the bounds' size.
    float m = rb.SafeMass() / 3.0f;
    rb.inverseInertia_ = {1.0f / (m * (h.y * h.y + h.z * h.z)),
                          1.0f / (m * (h.x * h.x + h.z * h.z)),
                          1.0f / (m * (h.x * h.x + h.y * h.y))};
}

// Turns gravity, pending pushes and drag into new velocities for the awake bodies; the poses are
// left for Move.
void PhysicsWorld::Impl::Integrate(float dt) {
    for (int i : dynamics) {
        auto& b = bodies[i];
        Rigidbody& rb = *b.body;
        // Kept for sleeping bodies too: one that a contact wakes later in the step is blended by
        // Interpolate from here.
        rb.previousPosition_ = b.position;
        rb.previousRotation_ = b.rotation;
        // Sleep clears both velocities, so a sleeping body that has one was given it from outside.
        if (rb.sleeping_ && (rb.velocity != Vector3{} || rb.angularVelocity != Vector3{}))
            rb.WakeUp();
        if (rb.sleeping_) continue;
        UpdateMassProperties(b);
        // Only a carrier for ApplyInverseInertia, which needs the rotation along with the inertia
        // in the body's axes.
        SolverBody inertia;
        inertia.rotation = b.rotation;
        inertia.inverseInertia = rb.inverseInertia_;
        rb.velocity += ((rb.useGravity ? gravity : Vector3{}) + rb.pendingAcceleration_) * dt;
        // Torque over time and angular impulse go through the inertia; angular acceleration is
        // added as it is.
        rb.angularVelocity +=
            inertia.ApplyInverseInertia(rb.pendingTorque_ * dt + rb.pendingAngularImpulse_) +
            rb.pendingAngularAcceleration_ * dt;
        // Each push counts for one step only, so a lasting force has to be added again every step.
        rb.pendingAcceleration_ = rb.pendingTorque_ = Vector3{};
        rb.pendingAngularImpulse_ = rb.pendingAngularAcceleration_ = Vector3{};
        // Dividing can slow a body but never turn it round, however large the drag: a drag of 5 at
        // 0.02 s leaves 1 / 1.1 = 91%. Negative drag counts as none.
        rb.velocity *= 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
        rb.angularVelocity *= 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt);
        float spin = rb.angularVelocity.magnitude();
        // A limit of zero or less means no limit.
        if (rb.maxAngularVelocity > 0.0f && spin > rb.maxAngularVelocity)
            rb.angularVelocity *= rb.maxAngularVelocity / spin;
    }
}

// Carries the centre of mass along the velocity and turns the body about it, not about its origin.
void PhysicsWorld::Impl::Move(BodySlot& b, Vector3 velocity, Vector3 angularVelocity, float dt) {
    const Vector3 offset = b.body->centerOfMass_;
    Vector3 com = b.position + b.rotation * offset + velocity * dt;
    float spin = angularVelocity.magnitude();
    // A tiny spin has no dependable axis. Normalizing keeps rounding from building up over many
    // turns.
    if (spin > 1e-6f)
        b.rotation =
            (Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, angularVelocity) * b.rotation)
                .normalized();
    // With the centre of mass 1 above the origin, half a turn about z on the spot lifts the origin
    // by 2.
    b.position = com - b.rotation * offset;
}

// Adds one solver contact per point of `k`, all with the same normal. An `other` of -1 stands for
// something the solver cannot move.
void PhysicsWorld::Impl::AddContact(int body, int other, uint32_t keyA, uint32_t keyB,
                                    const Contact& k) {
    SolverContact c;
    c.a = bodies[body].solver;
    c.b = other >= 0 ? bodies[other].solver : -1;
    c.normal = k.normal;
    uint64_t key = (uint64_t(keyA) << 32) | keyB;
    for (int i = 0; i < k.count; ++i) {
        c.depth = k.depths[i];
        c.point = k.points[i];
        // The size before the push is the index of the contact added next. It also keeps the
        // points of one pair in order when their keys are equal.
        contactOrder.push_back({key, static_cast<int>(contacts.size())});
        contacts.push_back(c);
    }
}

// Meets each solid collider of the body with bodiless solids, kinematic bodies and other dynamic
// bodies, in that order.
void PhysicsWorld::Impl::GatherContacts(int i) {
    const auto& b = bodies[i];
    // A sleeping body stays where it was: it keeps what its colliders met.
    bool keep = b.body->sleeping_;
    // Collide fills the whole contact whenever it reports one.
    Contact k;
    for (int ci : b.colliders) {
        const auto& s = colliders[ci];
        if (!s.active || s.trigger) continue;
        auto& mine = shapes[ci];
        const Shape& shape = mine.shape;
        // Old results count only if they are from the step just before and this shape was not
        // built again since; otherwise `n` is 0 and `before` is not read.
        const bool known = mine.testedVersion == s.version && mine.testedStep + 1 == step;
        const Tested* before = tested.data() + mine.testedFirst;
        const size_t n = known ? mine.testedCount : 0;
        size_t next = 0;  // pairs are mostly met in the same order as before
        // Colliders are done one after another, so the pairs of each lie in one unbroken run from
        // here.
        const size_t start = testedNext.size();
        auto collide = [&](int j) -> const Contact* {
            uint64_t version = colliders[j].version;
            size_t at = FindBefore(before, n, next, j);
            if (at < n && before[at].version == version) {
                next = at + 1;
                if (keep) testedNext.push_back(before[at]);
                // Points into `tested`, which stays unchanged until ResolveContacts swaps the
                // lists. The other result, `k`, lasts only until the next test, so callers copy it
                // at once.
                return before[at].hit ? &before[at].contact : nullptr;
            }
            bool hit = Shape::Collide(shape, shapes[j].shape, &k);
            if (keep) testedNext.push_back({j, version, hit, k});
            return hit ? &k : nullptr;
        };
        auto fixed = [&](int j) {
            const auto& o = colliders[j];
            if (!o.active || o.trigger || o.body >= 0 || !Overlap(s, o)) return;
            if (const Contact* c = collide(j)) AddContact(i, -1, s.serial, o.serial, *c);
        };
        solids.Query(s.min, s.max, fixed);
        ground.Query(s.min, s.max, fixed);
        auto meet = [&](int j) {
            const auto& o = colliders[j];
            if (o.body == i) return;
            const auto& ob = bodies[o.body];
            if (ob.dynamic && ob.serial < b.serial) return;  // found from the other side
            // Debris meets other debris, and the rest meets the rest; kinematic bodies are met by
            // both.
            if (ob.dynamic && ob.body->debris != b.body->debris) return;
            const Contact* c = collide(j);
            if (!c) return;
            // Pieces that already overlap when they start to move (the halves of a cut block,
            // the parts of a ragdoll) leave each other alone until they have separated.
            uint64_t pair = Key(b.serial, ob.serial);
            bool fresh = b.dynamicSince == step || (ob.dynamic && ob.dynamicSince == step);
            // A pair stays ignored only while it is listed again each step. The first step without
            // a hit drops it, and from then on the two collide normally.
            if (fresh || std::binary_search(ignored.begin(), ignored.end(), pair)) {
                ignoredNext.push_back(pair);
                return;
            }
            AddContact(i, ob.dynamic ? o.body : -1, s.serial, o.serial, *c);
        };
        still.Query(s.min, s.max, [&](int j) {
            if (Overlap(s, colliders[j])) meet(j);
        });
        // The dynamic movers are sorted by their lowest point along the sweep axis: those that
        // can reach this collider start no further back than the longest of them, with a margin
        // for rounding. The contacts are put in order below, so neither the axis nor the order
        // in which the pairs are found changes them.
        const float Vector3::*axis = sweep;
        float low = s.min.*axis, high = s.max.*axis;
        // With `low` at 10 and a reach of 3 the search starts at 6.99987: a mover that begins at
        // 6.5 ends at 9.5 at the latest and cannot touch.
        float from = low - moverReach - (std::fabs(low) + moverReach) * 1e-5f;
        auto first =
            std::lower_bound(solidMovers.begin(), solidMovers.end(), from,
                             [axis](const MoverBounds& m, float v) { return m.min.*axis < v; });
        for (auto it = first; it != solidMovers.end() && it->min.*axis <= high; ++it) {
            const MoverBounds& m = *it;
            if (s.min.x <= m.max.x && m.min.x <= s.max.x && s.min.y <= m.max.y &&
                m.min.y <= s.max.y && s.min.z <= m.max.z && m.min.z <= s.max.z)
                meet(m.slot);
        }
        // Built shapes have versions from 1 up, so 0 keeps an awake body's results from being used
        // again.
        mine.testedVersion = keep ? s.version : 0;
        mine.testedStep = step;
        mine.testedFirst = static_cast<uint32_t>(start);
        mine.testedCount = static_cast<uint32_t>(testedNext.size() - start);
    }
}

void PhysicsWorld::Impl::SortSolidMovers() {
    // Last step's order is kept for those still here, so the sort has little to do.
    if (moverMark.size() < colliders.size()) moverMark.resize(colliders.size(), 0);
    // A new stamp outdates all older marks without clearing them. When the counter wraps to 0,
    // which means unmarked, the marks are cleared for real.
    if (++moverStamp == 0) {
        std::fill(moverMark.begin(), moverMark.end(), 0u);
        moverStamp = 1;
    }
    for (int i : dynamics)
        for (int j : bodies[i].colliders)
            if (colliders[j].listed && !colliders[j].trigger) moverMark[j] = moverStamp;
    size_t kept = 0;
    for (const MoverBounds& m : solidMovers) {
        if (m.slot >= static_cast<int>(moverMark.size()) || moverMark[m.slot] != moverStamp)
            continue;
        // Marks still set after this loop belong to newcomers. An old order of 4, 7, 9 with 7, 9,
        // 12 wanted now becomes 7, 9, then 12.
        moverMark[m.slot] = 0;
        solidMovers[kept++].slot = m.slot;
    }
    solidMovers.resize(kept);
    for (int i : dynamics)
        for (int j : bodies[i].colliders)
            if (moverMark[j] == moverStamp) moverMark[j] = 0, solidMovers.push_back({{}, {}, j});
    // Swept along the axis on which they lie furthest apart for their size: a tower of blocks
    // stands in one place along the road, and its halves fly apart across it.
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo, reach;
    for (const MoverBounds& m : solidMovers) {
        const auto& o = colliders[m.slot];
        lo = Vector3::Min(lo, o.min);
        hi = Vector3::Max(hi, o.min);
        reach = Vector3::Max(reach, o.max - o.min);
    }
    // How far the starting points spread beyond the longest mover. Blocks of size 1 stacked over
    // 10 score 9 along y and -1 where they are in line.
    float spreadX = hi.x - lo.x - reach.x, spreadY = hi.y - lo.y - reach.y,
          spreadZ = hi.z - lo.z - reach.z;
    // z wins ties, and an empty list ends up with z as well.
    const float Vector3::*axis = spreadY > spreadZ ? &Vector3::y : &Vector3::z;
    if (spreadX > std::max(spreadY, spreadZ)) axis = &Vector3::x;
    sweep = axis;
    moverReach = 0.0f;
    size_t n = 0;
    // An insertion sort in place, quick on a list that is nearly in order. The write position
    // never passes the read position, and `entry` is a copy because the shifting may overwrite
    // `m`.
    for (const MoverBounds& m : solidMovers) {
        const auto& o = colliders[m.slot];
        // Bounds that are not a number overlap nothing.
        if (std::isnan(o.min.x + o.min.y + o.min.z + o.max.x + o.max.y + o.max.z)) continue;
        MoverBounds entry{o.min, o.max, m.slot};
        float extent = o.max.*axis - o.min.*axis;
        if (extent > moverReach) moverReach = extent;
        size_t k = n++;
        for (; k > 0 && solidMovers[k - 1].min.*axis > entry.min.*axis; --k)
            solidMovers[k] = solidMovers[k - 1];
        solidMovers[k] = entry;
    }
    // Colliders skipped above fall off the end; their marks bring them back as newcomers next
    // step.
    solidMovers.resize(n);
}

void PhysicsWorld::Impl::ResolveContacts(float dt) {
    solverBodies.clear();
    contacts.clear();
    contactOrder.clear();
    ignoredNext.clear();
    for (int i : dynamics) {
        auto& b = bodies[i];
        b.solver = static_cast<int>(solverBodies.size());
        b.touching = b.supported = false;
        solverBodies.emplace_back();
    }
    if (!dynamics.empty()) SortSolidMovers();
    testedNext.clear();
    for (int i : dynamics) GatherContacts(i);
    std::swap(tested, testedNext);
    std::sort(ignoredNext.begin(), ignoredNext.end());
    ignoredNext.erase(std::unique(ignoredNext.begin(), ignoredNext.end()), ignoredNext.end());
    std::swap(ignored, ignoredNext);
    if (dynamics.empty()) {
        warm.clear();
        return;
    }

    // A sleeping body wakes when it loses its support, is hit by a moving one, or is pushed
    // into something. Without gravity any contact holds it.
    Vector3 up = -gravity.normalized();
    float holds = up == Vector3{} ? -2.0f : 0.3f;
    auto bodyAt = [this](int solver) -> BodySlot& { return bodies[dynamics[solver]]; };
    for (const auto& c : contacts) {
        BodySlot& a = bodyAt(c.a);
        a.touching = true;
        if (Vector3::Dot(c.normal, up) > holds) a.supported = true;
        if (c.b >= 0) {
            BodySlot& o = bodyAt(c.b);
            o.touching = true;
            if (Vector3::Dot(-c.normal, up) > holds) o.supported = true;
            if (a.moving) Wake(*o.body);
            if (o.moving) Wake(*a.body);
        }
        if (c.depth > 3.0f * ContactSolver::kSlop) Wake(*a.body);
    }
    for (int n = 0; n < static_cast<int>(dynamics.size()); ++n) {
        BodySlot& b = bodies[dynamics[n]];
        Rigidbody& rb = *b.body;
        if (!b.supported) Wake(rb);
        SolverBody& sb = solverBodies[n];
        sb.rotation = b.rotation;
        sb.centerOfMass = b.position + b.rotation * rb.centerOfMass_;
        if (rb.sleeping_) continue;  // holds still like a wall
        sb.inverseMass = 1.0f / rb.SafeMass();
        sb.inverseInertia = rb.inverseInertia_;
        sb.velocity = rb.velocity;
        sb.angularVelocity = rb.angularVelocity;
    }
    warmNext.clear();
    if (!contacts.empty()) {
        std::sort(contactOrder.begin(), contactOrder.end());
        sortedContacts.clear();
        // Each point starts from what it took in the last step: both lists are in key order,
        // the points of a pair in the order they were found.
        size_t w = 0;
        for (size_t i = 0; i < contactOrder.size(); ++i) {
            const ContactOrder& o = contactOrder[i];
            int point = i > 0 && contactOrder[i - 1].key == o.key ? warmNext.back().point + 1 : 0;
            warmNext.push_back({o.key, point, 0.0f, 0.0f, 0.0f});
            SolverContact& c = sortedContacts.emplace_back(contacts[o.index]);
            while (w < warm.size() &&
                   (warm[w].key < o.key || (warm[w].key == o.key && warm[w].point < point)))
                ++w;
            if (w < warm.size() && warm[w].key == o.key && warm[w].point == point) {
                c.normalImpulse = warm[w].normal;
                c.tangentImpulse1 = warm[w].tangent1;
                c.tangentImpulse2 = warm[w].tangent2;
            }
        }
        ContactSolver::SolveVelocities(solverBodies, sortedContacts, friction, bounciness, dt);
        for (size_t i = 0; i < sortedContacts.size(); ++i) {
            warmNext[i].normal = sortedContacts[i].normalImpulse;
            warmNext[i].tangent1 = sortedContacts[i].tangentImpulse1;
            warmNext[i].tangent2 = sortedContacts[i].tangentImpulse2;
        }
    }
    std::swap(warm, warmNext);
    // Move with the solved velocities, then push out what still overlaps.
    for (int n = 0; n < static_cast<int>(dynamics.size()); ++n) {
        BodySlot& b = bodies[dynamics[n]];
        Rigidbody& rb = *b.body;
        SolverBody& sb = solverBodies[n];
        if (rb.sleeping_) continue;
        rb.velocity = sb.velocity;
        rb.angularVelocity = sb.angularVelocity;
        if (b.touching) rb.angularVelocity *= 1.0f / (1.0f + kRollingDamping * dt);
        Vector3 before = b.position + b.rotation * rb.centerOfMass_;
        Move(b, rb.velocity, rb.angularVelocity, dt);
        sb.travel = b.position + b.rotation * rb.centerOfMass_ - before;
    }
    if (!contacts.empty()) ContactSolver::Separate(solverBodies, sortedContacts);
    for (int n = 0; n < static_cast<int>(dynamics.size()); ++n) {
        BodySlot& b = bodies[dynamics[n]];
        Rigidbody& rb = *b.body;
        if (rb.sleeping_) {
            b.moving = false;
            continue;
        }
        b.position += solverBodies[n].shift;
        if (!b.touching) {
            b.moving = true;
            rb.restTime_ = 0.0f;
            continue;
        }
        b.moving = Moving(rb);
        rb.restTime_ = b.moving ? 0.0f : rb.restTime_ + dt;
        if (rb.restTime_ >= kSleepDelay) rb.Sleep();
    }
    WritePoses();
}

// Remembers the exact pose and, apart from it, what the transform gives back, which can differ by
// rounding under a parent. Later checks for moves by the game compare with the latter.
void PhysicsWorld::Impl::FinishStep() {
    for (int i : dynamics) {
        auto& b = bodies[i];
        Rigidbody& rb = *b.body;
        rb.physicsPosition_ = b.position;
        rb.physicsRotation_ = b.rotation;
        rb.shownPosition_ = rb.transform()->position();
        rb.shownRotation_ = rb.transform()->rotation();
    }
}

void PhysicsWorld::Interpolate() {
    Impl& w = *impl_;
    float fixed = Time::fixedDeltaTime;
    // With steps of 0.02, 0.015 left over, a frame of 0.016 and one step done, 0.011 remains and
    // alpha is 0.55.
    w.accumulator = std::clamp(w.accumulator + Time::deltaTime - w.steppedThisFrame, 0.0f,
                               std::max(fixed, 0.0f));
    w.steppedThisFrame = 0.0f;
    float alpha = fixed > 0.0f ? w.accumulator / fixed : 1.0f;
    bool any = false;
    w.untouched.clear();
    // All bodies are checked before any is written, because a moved parent would make its children
    // look moved by the game. One that the game did move keeps its new pose.
    for (int i : w.dynamics) {
        Rigidbody* rb = w.bodies[i].body;
        bool keep = rb && !rb->isKinematic_ && rb->poseValid_ &&
                    SamePose(rb->transform()->position(), rb->transform()->rotation(),
                             rb->shownPosition_, rb->shownRotation_);
        w.untouched.push_back(keep);
        any = any || (keep && rb->interpolate);
    }
    if (!any) return;
    // Every dynamic body is rewritten, parents first, so that a child that does not interpolate
    // stays at its own pose when its parent is moved.
    for (size_t n = 0; n < w.dynamics.size(); ++n) {
        if (!w.untouched[n]) continue;
        Rigidbody& rb = *w.bodies[w.dynamics[n]].body;
        Transform* t = rb.transform();
        Vector3 p = rb.physicsPosition_;
        Quaternion q = rb.physicsRotation_;
        // Shows a pose between the last two steps, up to one step behind; at alpha 1 it is the
        // newest. Sleepers are shown exactly where they lie.
        if (rb.interpolate && !rb.sleeping_) {
            p = Vector3::LerpUnclamped(rb.previousPosition_, p, alpha);
            q = Quaternion::Slerp(rb.previousRotation_, q, alpha);
        }
        t->setPosition(p);
        t->setRotation(q);
        // Read back so that this blended pose is not taken for a move by the game.
        rb.shownPosition_ = t->position();
        rb.shownRotation_ = t->rotation();
    }
}
