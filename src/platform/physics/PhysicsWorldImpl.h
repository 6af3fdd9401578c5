#pragma once
// The world's private state, shared by its source files.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class GameObject;

// Colliders are refreshed only when something tells of a change: a setter of the collider, a
// change of its transform's pose (the world watches every collider's transform), its arrival, a
// new body or chain of parents, or an object destroyed anywhere.
struct PhysicsWorld::Impl final : TransformWatcher {
    enum Grid : uint8_t { kSolids, kTriggers, kStill, kGround };
    // What the per-step passes read for every collider, kept small so that a level's worth of
    // still colliders is a short walk through memory. The rest is in a ColliderShape.
    struct alignas(64) ColliderSlot {
        Collider* collider = nullptr;  // null while the slot is free
        GameObject* owner = nullptr;   // the collider's
        Transform* transform = nullptr;
        uint32_t serial = 0;       // registration order
        int body = -1;             // slot of the attached body
        int nextOnTransform = -1;  // the next collider that watches the same transform
        bool needsBody = true;
        bool queued = false;   // in `dirty`
        bool recheck = false;  // in `recheck`
        bool listed = false;   // among the movers
        bool chainChecked = false;
        bool active = false;
        bool trigger = false;
        bool meetsTriggers = true;
        bool shapeValid = false;  // the shape of a collider without a body was built from `pose`
        bool shapeBuilt = false;  // `shape` was built from `local` at `shapePose`
        bool inGrid = false;
        uint8_t grid = kSolids;  // which grid it is listed in
        uint64_t chain = 0;      // the owner's ancestors when the body was found
        uint64_t chainPose = 0;  // the transform's pose version when `chain` was last checked
        uint64_t shapePose = 0;
        uint64_t version = 0;  // of `shape`: a new number, unique in the world, per build
        LocalShape local;
        Vector3 min, max;  // the shape's bounds
    };
    struct Tested {
        int other;
        uint64_t version;  // of the other's shape
        bool hit;
        Contact contact;
    };
    struct Met {
        int other;
        uint64_t version;  // of the other's shape
        bool hit;
    };
    struct ColliderShape {
        Vector3 position, scale;  // what the shape of a collider without a body was built from
        Quaternion rotation;
        Shape shape;
        BroadPhase::Range cells;
        // A solid mover whose bounds met no trigger's at `quietSince` of the triggers' grid.
        bool quiet = false;
        uint64_t quietSince = 0;
        Vector3 quietMin, quietMax;
        BroadPhase::Range quietCells;
        // What a sleeping body's collider met in step `testedStep`, at shape `testedVersion`:
        // a pair of shapes that were not built again collides as it did. The pairs lie in the
        // world's `tested` from `testedFirst` on.
        uint64_t testedVersion = 0, testedStep = 0;
        uint32_t testedFirst = 0, testedCount = 0;
        // The same for what a trigger mover met, in the world's `met`.
        uint64_t metVersion = 0, metStep = 0;
        uint32_t metFirst = 0, metCount = 0;
    };
    struct BodySlot {
        Rigidbody* body = nullptr;
        uint32_t serial = 0;
        bool dynamic = false;
        uint64_t dynamicSince = 0;  // step in which it last stopped being kinematic
        int depth = 0;
        int solver = -1;  // index among this step's solver bodies
        bool touching = false;
        bool supported = false;  // touches something below it
        bool moving = true;      // at the end of the last step: it can wake what it touches
        Vector3 position;        // this step's pose
        Quaternion rotation;
        std::vector<int> colliders;
        // The centre of mass and inertia are worked out again only when a collider joins or
        // leaves, turns on or off, changes shape or kind, or the mass changes.
        bool massDirty = true;
        float massOf = 0.0f;
    };
    // A touching pair of colliders; the key orders pairs by registration.
    struct Pair {
        uint64_t key;
        int a, b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Beginning {
        uint64_t key;
        Handle<Collider> a, b;
    };
    struct ContactOrder {
        uint64_t key;
        int index;
        bool operator<(const ContactOrder& o) const {
            return key != o.key ? key < o.key : index < o.index;
        }
    };

    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    // Shape::BoundsOverlap on the slots' copies of the bounds.
    static bool Overlap(const ColliderSlot& a, const ColliderSlot& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
               b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
    }
    Pair MakePair(int a, int b) const {
        if (colliders[a].serial > colliders[b].serial) std::swap(a, b);
        return {Key(colliders[a].serial, colliders[b].serial), a, b};
    }

    std::vector<ColliderSlot> colliders;
    std::vector<ColliderShape> shapes;  // by collider slot
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    uint32_t nextSerial = 1;
    uint64_t step = 0;
    bool bodiesChanged = true;
    bool someNeedBody = false;
    bool moversChanged = true;
    bool dynamicsChanged = true;
    uint64_t destructionsSeen = 0;
    std::vector<int> dirty;  // collider slots to refresh
    void Queue(int slot) {
        auto& s = colliders[slot];
        if (!s.queued) s.queued = true, dirty.push_back(slot);
    }
    // A collider whose body is to be found again.
    void NeedBody(int slot) {
        colliders[slot].needsBody = true, someNeedBody = true;
        Queue(slot);
    }
    // Where `other` stands among the `n` pairs a collider met last step: mostly at `next`, as
    // pairs are met in much the same order each step; `n` when it is not there.
    template <class Memo>
    static size_t FindBefore(const Memo* before, size_t n, size_t next, int other) {
        if (next < n && before[next].other == other) return next;
        for (size_t m = 0; m < n; ++m)
            if (before[m].other == other) return m;
        return n;
    }
    void PoseChanged(int tag) override {
        for (int i = tag; i >= 0; i = colliders[i].nextOnTransform) Queue(i);
    }
    void Unwatch(int slot);
    // Colliders without a body, solid ones and triggers apart: a solid mover only needs the
    // triggers, and contacts only the solids. Ground that meets no triggers (the road) is kept
    // out of the triggers' way in a grid of its own. The solid colliders of kinematic bodies,
    // which mostly stand still (the blocks of a level), have a grid of their own for the
    // contacts.
    BroadPhase solids, triggers, still, ground;
    BroadPhase& GridOf(const ColliderSlot& s) {
        switch (s.grid) {
            case kSolids:
                return solids;
            case kTriggers:
                return triggers;
            case kGround:
                return ground;
            default:
                return still;
        }
    }
    // Lists a mover in `still` when it is a solid one of a kinematic body, or takes it out.
    void PlaceMover(int slot);
    void Unlist(int slot) {
        auto& s = colliders[slot];
        if (!s.inGrid) return;
        GridOf(s).Remove(slot, shapes[slot].cells), s.inGrid = false;
        if (s.grid == kTriggers) RecheckStill(shapes[slot].cells);
    }
    // Still solid movers whose meetings with triggers are to be looked at again.
    std::vector<int> recheck;
    void Recheck(int slot) {
        auto& s = colliders[slot];
        if (!s.recheck) s.recheck = true, recheck.push_back(slot);
    }
    void RecheckStill(BroadPhase::Range cells) {
        if (!cells.empty()) still.Query(cells, [this](int j) { Recheck(j); });
    }
    // Bounds of the solid movers, packed for the pass that looks for contacts.
    struct MoverBounds {
        Vector3 min, max;
        int slot;
    };
    // Those of dynamic bodies, by their lowest point along `sweep`: z along the road, y at a
    // finish's tower of blocks, x where its halves fly apart.
    std::vector<MoverBounds> solidMovers;
    const float Vector3::*sweep = &Vector3::z;
    float moverReach = 0.0f;          // the longest of them along `sweep`
    std::vector<uint32_t> moverMark;  // by collider slot
    uint32_t moverStamp = 0;
    void SortSolidMovers();

    std::vector<std::pair<const GameObject*, int>> bodyByObject;  // sorted, for lookups
    std::vector<Transform*> transformScratch;
    std::vector<int> triggerMovers;  // active triggers with a body, by slot
    std::vector<int> dynamics;       // dynamic body slots, parents first
    std::vector<Pair> touching, previous;
    std::vector<Beginning> begun;
    std::vector<uint64_t> dropped;
    std::vector<uint64_t> ignored, ignoredNext;  // body pairs that overlapped when they met
    uint64_t nextVersion = 1;
    std::vector<Tested> tested, testedNext;  // the last step's pairs, this step's
    std::vector<Met> met, metNext;           // the trigger movers' pairs, likewise
    std::vector<SolverBody> solverBodies;
    std::vector<SolverContact> contacts, sortedContacts;
    std::vector<ContactOrder> contactOrder;
    // The impulses each contact point took in the last step, by pair key and point, sorted.
    struct Warm {
        uint64_t key;
        int point;
        float normal, tangent1, tangent2;
    };
    std::vector<Warm> warm, warmNext;
    std::vector<char> untouched;

    // Mirror of the frame loop's step accumulator, for interpolation.
    float accumulator = 0.0f;
    float steppedThisFrame = 0.0f;

    // Step phases.
    void RefreshColliders();
    void FindBodies();
    void FindBody(int slot);
    // Refreshes the queued colliders.
    void RefreshChanged();
    // A collider's flags, and its place among the movers or in the grid.
    void Refresh(int slot);
    void RefreshStatic(int slot);
    // Rebuilds the slot's world shape unless its transform and local shape are as last built.
    void BuildShape(int slot);
    void SetShape(int slot, const Shape& shape);
    void ListDynamics();
    void Integrate(float dt);
    void Move(BodySlot& b, Vector3 velocity, Vector3 angularVelocity, float dt);
    void ResolveContacts(float dt);
    void GatherContacts(int bodySlot);
    void AddContact(int bodySlot, int other, uint32_t keyA, uint32_t keyB, const Contact& c);
    void DetectTriggers();
    // Trigger contacts of a solid mover; whether any trigger's bounds reach it.
    bool MeetTriggers(int slot);
    void UpdateMassProperties(BodySlot& slot);
    void WritePoses();
    void FinishStep();
};
