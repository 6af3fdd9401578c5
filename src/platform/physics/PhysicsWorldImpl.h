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

class GameObject;

struct PhysicsWorld::Impl {
    struct ColliderSlot {
        Collider* collider = nullptr;  // null while the slot is free
        uint32_t serial = 0;           // registration order
        int body = -1;                 // slot of the attached body
        bool needsBody = true;
        uint64_t chain = 0;      // the owner's ancestors when the body was found
        uint64_t chainPose = 0;  // the transform's pose version when `chain` was last checked
        bool chainChecked = false;
        bool active = false;
        bool trigger = false;
        // What the cached shape of a collider without a body was built from.
        bool shapeValid = false;
        LocalShape local;
        Vector3 position, scale;
        Quaternion rotation;
        Shape shape;
        // What `shape` was last built from, so an unmoved collider is not rebuilt.
        bool shapeBuilt = false;
        uint64_t shapePose = 0;
        LocalShape shapeLocal;
        bool inGrid = false;
        BroadPhase::Range cells;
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
    Pair MakePair(int a, int b) const {
        if (colliders[a].serial > colliders[b].serial) std::swap(a, b);
        return {Key(colliders[a].serial, colliders[b].serial), a, b};
    }

    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    uint32_t nextSerial = 1;
    uint64_t step = 0;
    bool bodiesChanged = true;
    bool someNeedBody = false;
    BroadPhase grid;

    std::vector<std::pair<const GameObject*, int>> bodyByObject;  // sorted, for lookups
    std::vector<int> movers;    // active colliders with a body, this step
    std::vector<int> dynamics;  // dynamic body slots, parents first
    std::vector<Pair> touching, previous;
    std::vector<Beginning> begun;
    std::vector<uint64_t> dropped;
    std::vector<uint64_t> ignored, ignoredNext;  // body pairs that overlapped when they met
    std::vector<SolverBody> solverBodies;
    std::vector<SolverContact> contacts, sortedContacts;
    std::vector<ContactOrder> contactOrder;
    std::vector<char> untouched;

    // Mirror of the frame loop's step accumulator, for interpolation.
    float accumulator = 0.0f;
    float steppedThisFrame = 0.0f;

    // Step phases.
    void RefreshColliders();
    void FindBodies();
    void FindBody(int slot);
    void RefreshStatic(int slot);
    // Rebuilds the slot's world shape unless its transform and local shape are as last built.
    void BuildShape(ColliderSlot& s);
    void UpdateMoverShapes();
    void ListDynamics();
    void Integrate(float dt);
    void Move(BodySlot& b, Vector3 velocity, Vector3 angularVelocity, float dt);
    void ResolveContacts(float dt);
    void GatherContacts(int bodySlot);
    void AddContact(int bodySlot, int other, uint32_t keyA, uint32_t keyB, const Contact& c);
    void DetectTriggers();
    void UpdateMassProperties(BodySlot& slot);
    void WritePoses();
    void FinishStep();
};
