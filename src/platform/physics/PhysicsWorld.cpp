/*
 * Registers colliders and bodies, runs the fixed step and answers overlap queries. Both live in
 * reusable slots, and a collider whose transform or settings changed has its slot put in a dirty
 * list. A step first refreshes the dirty slots: it finds the body, builds the shape and places it
 * in a grid. It then moves the dynamic bodies, refreshes what moved, gathers the touching pairs
 * and compares them with the previous step's. Game callbacks come last, when the lists of the step
 * are complete. Shape versions and step numbers decide which earlier pair tests can be used again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>

#include "platform/app/Application.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {
// Hashes the addresses of the parents in order, nearest first, without t itself; a root gives the
// starting value. FindBody stores the result and RefreshColliders compares it later, so a new
// parent anywhere up the chain shows up without the chain being stored.
uint64_t ChainOf(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = t->parent(); p; p = p->parent())
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    return h;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Application& app)
    : impl_(std::make_unique<Impl>()), alive_(std::make_shared<bool>(true)) {
    current_ = this;
    // Room for a busy level, so that the per-step lists rarely grow during play.
    Impl& w = *impl_;
    w.solidMovers.reserve(128);
    w.triggerMovers.reserve(16);
    w.dynamics.reserve(128);
    w.touching.reserve(256);
    w.previous.reserve(256);
    w.begun.reserve(64);
    w.dropped.reserve(64);
    w.ignored.reserve(64);
    w.ignoredNext.reserve(64);
    w.tested.reserve(128);
    w.testedNext.reserve(128);
    w.met.reserve(128);
    w.metNext.reserve(128);
    w.solverBodies.reserve(128);
    w.contacts.reserve(512);
    w.sortedContacts.reserve(512);
    w.contactOrder.reserve(512);
    w.untouched.reserve(128);
    w.dirty.reserve(256);
    w.recheck.reserve(128);
    w.transformScratch.reserve(64);
    // Each hook holds its own share of the flag. One that is called after the world is gone can
    // still read it and do nothing, where a member read through `this` would touch freed memory.
    std::shared_ptr<bool> alive = alive_;
    app.AddHook(Application::Phase::Physics, [this, alive](float dt) {
        if (*alive) Step(dt);
    });
    app.AddHook(Application::Phase::Tweens, [this, alive](float) {
        if (*alive) Interpolate();
    });
    // Objects built before the world join it now.
    for (auto& object : app.scene().objects()) {
        if (object->isTemplate() || !object->activeInHierarchy()) continue;
        for (auto& c : object->components()) {
            // A body and a collider can come in either order: Add(Rigidbody*) goes back to the
            // colliders already registered below it, and those added later look for their body in
            // the next step.
            if (auto* body = c->As<Rigidbody>()) Add(body);
            if (auto* collider = c->As<Collider>()) Add(collider);
        }
    }
}

// Cuts the links from objects that may outlive the world: the flag stops the hooks, and colliders
// and bodies get a null world and slot -1, as if they had never been added.
PhysicsWorld::~PhysicsWorld() {
    *alive_ = false;
    for (auto& s : impl_->colliders) {
        if (!s.collider) continue;
        s.collider->world_ = nullptr, s.collider->slot_ = -1;
        // Several colliders can share one transform. The first clears the watcher for all of them,
        // and the others then find it is no longer this world.
        if (s.transform->watcher() == impl_.get()) s.transform->Watch(nullptr, -1);
    }
    for (auto& b : impl_->bodies)
        if (b.body) b.body->world_ = nullptr, b.body->slot_ = -1;
    // A world made later may have taken this place already, and must keep it.
    if (current_ == this) current_ = nullptr;
}

// Freed slots stay in the vector until they are used again, so they are subtracted: 10 slots with
// 3 free are 7 colliders.
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size() - impl_->freeColliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size() - impl_->freeBodies.size());
}

// Does nothing for a collider that already has a world, is destroyed, or sits on a template or an
// inactive object, so calling it twice is harmless. It only fills the slot and queues it; the
// body, shape and grid are worked out at the next refresh.
void PhysicsWorld::Add(Collider* collider) {
    if (!collider || collider->world_ || collider->destroyed()) return;
    GameObject* owner = collider->gameObject();
    if (!owner || owner->isTemplate() || !owner->activeInHierarchy()) return;
    Impl& w = *impl_;
    int slot;
    if (w.freeColliders.empty()) {
        slot = static_cast<int>(w.colliders.size());
        w.colliders.emplace_back();
        w.shapes.emplace_back();
    } else {
        slot = w.freeColliders.back();
        w.freeColliders.pop_back();
    }
    auto& s = w.colliders[slot];
    // A reused slot must not keep the shape, versions or remembered pair tests of its former
    // collider.
    s = Impl::ColliderSlot{};
    w.shapes[slot] = Impl::ColliderShape{};
    s.collider = collider;
    s.owner = owner;
    s.transform = owner->transform();
    // Slots are reused, so their numbers say nothing about age. The serial does, and it is what
    // query results are sorted by.
    s.serial = w.nextSerial++;
    // The colliders on one transform form a linked list: the watch tag is the slot at its head and
    // nextOnTransform leads on. The new slot goes in front, so the old head has to be read before
    // Watch replaces it.
    if (s.transform->watcher() == &w) s.nextOnTransform = s.transform->watchTag();
    s.transform->Watch(&w, slot);
    w.someNeedBody = true;
    w.Queue(slot);
    collider->world_ = this;
    collider->slot_ = slot;
}

// Takes a slot out of its transform's list. At the head, the next slot becomes the watch tag, or
// watching ends if there is none; further in, the slot before it is linked past it. With the list
// 7, 4, 2, removing 7 makes 4 the tag, and removing 4 links 7 to 2.
void PhysicsWorld::Impl::Unwatch(int slot) {
    auto& s = colliders[slot];
    Transform* t = s.transform;
    if (t->watcher() != this) return;
    if (t->watchTag() == slot) {
        int next = s.nextOnTransform;
        t->Watch(next >= 0 ? this : nullptr, next);
        return;
    }
    for (int i = t->watchTag(); i >= 0; i = colliders[i].nextOnTransform) {
        if (colliders[i].nextOnTransform == slot) {
            colliders[i].nextOnTransform = s.nextOnTransform;
            return;
        }
    }
}

void PhysicsWorld::Changed(Collider* collider) {
    if (collider && collider->world_ == this) impl_->Queue(collider->slot_);
}

// The list of dynamic bodies is only marked here; ListDynamics makes it anew in the next step.
void PhysicsWorld::Changed(Rigidbody* body) {
    if (body && body->world_ == this) impl_->dynamicsChanged = true;
}

// Unlist and Unwatch need the slot's grid and transform, so they run before the slot is reset. The
// slot may still stand in the dirty list, which is why loops over that list test for a null
// collider.
void PhysicsWorld::Remove(Collider* collider) {
    if (!collider || collider->world_ != this) return;
    Impl& w = *impl_;
    int slot = collider->slot_;
    auto& s = w.colliders[slot];
    w.Unlist(slot);
    w.Unwatch(slot);
    if (s.body >= 0) {
        auto& list = w.bodies[s.body].colliders;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
    if (s.listed) w.moversChanged = true;
    // The flag tells whether the slot is in the list, so the search finds it whenever it runs.
    if (s.recheck) w.recheck.erase(std::find(w.recheck.begin(), w.recheck.end(), slot));
    s = Impl::ColliderSlot{};
    w.freeColliders.push_back(slot);
    collider->world_ = nullptr;
    collider->slot_ = -1;
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (!body || body->world_ || body->destroyed()) return;
    GameObject* owner = body->gameObject();
    if (!owner || owner->isTemplate() || !owner->activeInHierarchy()) return;
    Impl& w = *impl_;
    int slot;
    if (w.freeBodies.empty()) {
        slot = static_cast<int>(w.bodies.size());
        w.bodies.emplace_back();
    } else {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    }
    auto& b = w.bodies[slot];
    b.body = body;
    b.serial = w.nextSerial++;
    b.dynamic = false;
    b.colliders.clear();
    b.massDirty = true;
    body->world_ = this;
    body->slot_ = slot;
    // The stored pose may come from an earlier stay in a world. ListDynamics takes the pose from
    // the transform instead when this is false.
    body->poseValid_ = false;
    w.dynamicsChanged = true;
    if (w.bodiesChanged) return;  // all are found again anyway
    // Only the colliders below the body can have it as theirs.
    std::pair<const GameObject*, int> key{owner, slot};
    // The index stays sorted by object and then slot, because FindBody searches it by halves.
    w.bodyByObject.insert(std::lower_bound(w.bodyByObject.begin(), w.bodyByObject.end(), key), key);
    auto& below = w.transformScratch;
    // Walks down through all descendants with a stack. Colliders under a nested body are marked
    // too, but FindBody takes the nearest body and gives them the same one again.
    below.assign(1, owner->transform());
    while (!below.empty()) {
        Transform* t = below.back();
        below.pop_back();
        if (t->watcher() == &w)
            for (int i = t->watchTag(); i >= 0; i = w.colliders[i].nextOnTransform) w.NeedBody(i);
        below.insert(below.end(), t->children().begin(), t->children().end());
    }
}

void PhysicsWorld::Remove(Rigidbody* body) {
    if (!body || body->world_ != this) return;
    Impl& w = *impl_;
    int slot = body->slot_;
    auto& b = w.bodies[slot];
    // While a full search is pending, the index may lack this body, since Add returns before
    // inserting it. There would be nothing to erase, and FindBodies rebuilds the index and all
    // collider lists anyway.
    if (!w.bodiesChanged) {
        auto& index = w.bodyByObject;
        index.erase(std::find(index.begin(), index.end(),
                              std::pair<const GameObject*, int>{body->gameObject(), slot}));
        // Its colliders may belong to a body further up now.
        for (int i : b.colliders) {
            // Cleared before the new search, so that FindBody does not look for the collider in
            // the list of a slot that may belong to another body by then.
            w.colliders[i].body = -1;
            w.NeedBody(i);
        }
    }
    b.body = nullptr;
    b.colliders.clear();
    w.freeBodies.push_back(slot);
    w.dynamicsChanged = true;
    body->world_ = nullptr;
    body->slot_ = -1;
}

// The order matters: contacts need current shapes, trigger tests need the shapes where the bodies
// ended up, and callbacks may add or remove colliders, so they run after all loops over the slots.
// A step of zero or negative length changes nothing, not even the step number.
void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    Impl& w = *impl_;
    ++w.step;
    // Interpolate takes this off the frame's time to learn how much has not been simulated yet,
    // then sets it back to zero.
    w.steppedThisFrame += dt;
    w.RefreshColliders();
    w.ListDynamics();
    w.RefreshChanged();  // what ListDynamics put back
    w.Integrate(dt);
    w.ResolveContacts(dt);
    w.FinishStep();
    w.RefreshChanged();  // only the bodies' poses changed
    w.DetectTriggers();
    Dispatch();
}

void PhysicsWorld::Impl::RefreshColliders() {
    // Destroyed objects stay in memory until the end of the frame, and a step may come first.
    if (Object::destructions() != destructionsSeen) {
        destructionsSeen = Object::destructions();
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody* body = bodies[i].body;
            // Remove belongs to the world, which is reached through the body. It empties the slot
            // without shortening the vector, so the loop can go on by index.
            if (body && body->destroyed()) body->world_->Remove(body);
        }
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i].collider;
            if (c && c->destroyed()) c->world_->Remove(c);
        }
    }
    // A collider moved under another parent may have changed body. An unchanged pose version
    // means an unchanged chain of parents.
    for (int i : dirty) {
        auto& s = colliders[i];
        // Those still waiting for a body are searched for below in any case.
        if (!s.collider || s.needsBody) continue;
        uint64_t pose = s.transform->poseVersion();
        if (!s.chainChecked || pose != s.chainPose) {
            s.chainChecked = true;
            s.chainPose = pose;
            if (ChainOf(s.transform) != s.chain) bodiesChanged = true;
        }
    }
    // One changed chain leads to a full search, after which each collider is queued, as its body
    // may be a different one. Otherwise only the new or marked ones are looked up.
    if (bodiesChanged) {
        FindBodies();
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].collider) Queue(static_cast<int>(i));
    } else if (someNeedBody) {
        for (int i : dirty)
            if (colliders[i].collider && colliders[i].needsBody) FindBody(i);
    }
    someNeedBody = false;
    RefreshChanged();
}

// Brings the queued slots up to date and empties the queue. Step calls it again after poses were
// written, since that queues the colliders that moved. The list of trigger movers is made anew
// only when a mover came, went or changed between solid and trigger.
void PhysicsWorld::Impl::RefreshChanged() {
    for (int i : dirty) {
        colliders[i].queued = false;
        if (colliders[i].collider) Refresh(i);
    }
    dirty.clear();
    if (!moversChanged) return;
    moversChanged = false;
    triggerMovers.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].listed && colliders[i].trigger) triggerMovers.push_back(int(i));
}

// Copies the collider's settings into its slot and sends it one of two ways: with a body it is a
// mover, whose shape is built and which may go in the grid of still ones; without one it is static
// and goes in one of the other grids.
void PhysicsWorld::Impl::Refresh(int slot) {
    auto& s = colliders[slot];
    bool trigger = s.collider->isTrigger();
    bool active = s.collider->enabled() && s.owner->activeInHierarchy();
    // Mass is spread over the active shapes, the solid ones first, so either change can alter it.
    // This has to be compared before the new values are stored.
    if (s.body >= 0 && (active != s.active || trigger != s.trigger))
        bodies[s.body].massDirty = true;
    s.active = active;
    bool mover = s.body >= 0 && s.active;
    if (mover != s.listed || (mover && trigger != s.trigger)) moversChanged = true;
    s.listed = mover;
    s.trigger = trigger;
    s.meetsTriggers = s.collider->meetsTriggers();
    if (s.body >= 0) {
        // Read even when not built, so that the next change is heard.
        s.transform->poseVersion();
        if (mover) BuildShape(slot);
        PlaceMover(slot);
    } else {
        RefreshStatic(slot);
    }
}

void PhysicsWorld::Impl::FindBodies() {
    bodyByObject.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Emptied for all bodies first, so that FindBody, which takes a collider out of its old
        // list, finds nothing there and only inserts.
        bodies[i].colliders.clear();
        if (bodies[i].body) bodyByObject.emplace_back(bodies[i].body->gameObject(), int(i));
    }
    std::sort(bodyByObject.begin(), bodyByObject.end());
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].collider) FindBody(static_cast<int>(i));
    bodiesChanged = false;
}

// Gives the collider the nearest body on its own object or above, or -1. The search starts from
// the smallest int, so it lands on the first entry of an object: with bodies in slots 2 and 4 on
// one object, slot 2 is taken.
void PhysicsWorld::Impl::FindBody(int slot) {
    auto& s = colliders[slot];
    int found = -1;
    for (const Transform* t = s.transform; t && found < 0; t = t->parent()) {
        auto it = std::lower_bound(bodyByObject.begin(), bodyByObject.end(),
                                   std::make_pair(static_cast<const GameObject*>(t->gameObject()),
                                                  std::numeric_limits<int>::min()));
        if (it != bodyByObject.end() && it->first == t->gameObject()) found = it->second;
    }
    // Each body's list is kept in slot order.
    if (s.body >= 0) {
        auto& list = bodies[s.body].colliders;
        auto it = std::lower_bound(list.begin(), list.end(), slot);
        if (it != list.end() && *it == slot) list.erase(it);
        bodies[s.body].massDirty = true;
    }
    if (found >= 0) {
        auto& list = bodies[found].colliders;
        list.insert(std::lower_bound(list.begin(), list.end(), slot), slot);
        bodies[found].massDirty = true;
    }
    // A shape built before it had this body was built where the body no longer is.
    if (found != s.body) s.shapeBuilt = false;
    s.body = found;
    s.needsBody = false;
    s.chain = ChainOf(s.transform);
}

// Keeps a collider without a body in the right grid, doing as little as it can: nothing if the
// transform and local shape are unchanged, only a new pose version if the world pose came out the
// same, a new shape in the same cells if it moved a little, and a new place in the grid otherwise.
void PhysicsWorld::Impl::RefreshStatic(int slot) {
    auto& s = colliders[slot];
    auto& c = shapes[slot];
    const Transform* t = s.transform;
    uint64_t pose = t->poseVersion();  // read first, so that the next change is heard
    if (!s.active) {
        Unlist(slot);
        s.shapeValid = false;
        return;
    }
    LocalShape local = s.collider->localShape();
    // Most of a level stands still: nothing to compare when the transform did not change.
    // A collider that became or stopped being a trigger changes grid.
    Grid grid = s.trigger ? kTriggers : s.meetsTriggers ? kSolids : kGround;
    if (s.inGrid && s.grid != grid) Unlist(slot);
    if (s.shapeValid && s.inGrid && pose == s.shapePose && local == s.local) return;
    Vector3 position = t->position(), scale = t->lossyScale();
    Quaternion rotation = t->rotation();
    bool same = s.shapeValid && position == c.position && scale == c.scale &&
                rotation.x == c.rotation.x && rotation.y == c.rotation.y &&
                rotation.z == c.rotation.z && rotation.w == c.rotation.w && local == s.local;
    s.shapePose = pose;
    if (same && s.inGrid) return;
    c.position = position, c.scale = scale, c.rotation = rotation, s.local = local;
    SetShape(slot, Shape::Build(local, position, rotation, scale));
    s.shapeValid = true;
    BroadPhase::Range cells = solids.RangeOf(s.min, s.max);
    if (s.inGrid && cells == c.cells) {
        GridOf(s).Touch(cells);  // the same cells, a new shape
        // Still movers are tested only while they are on the recheck list, so a trigger that
        // appears or moves has to put those around it back there.
        if (grid == kTriggers) RecheckStill(cells);
        return;
    }
    Unlist(slot);
    // Set between the two calls: the slot has to leave its old grid before it names the new one.
    s.grid = grid;
    GridOf(s).Insert(slot, cells);
    if (grid == kTriggers) RecheckStill(cells);
    c.cells = cells;
    s.inGrid = true;
}

// Only solid movers of bodies that are not dynamic belong in this grid. Dynamic ones move nearly
// every step and are reached through the list of dynamics, and trigger movers through
// triggerMovers.
void PhysicsWorld::Impl::PlaceMover(int slot) {
    auto& s = colliders[slot];
    if (!s.listed || s.trigger || bodies[s.body].dynamic) {
        Unlist(slot);
        return;
    }
    // Done before the early return below, because a shape that moved within the same cells may
    // still have reached a trigger.
    Recheck(slot);
    BroadPhase::Range cells = still.RangeOf(s.min, s.max);
    auto& c = shapes[slot];
    if (s.inGrid && s.grid == kStill && cells == c.cells) return;
    Unlist(slot);
    s.grid = kStill;
    still.Insert(slot, cells);
    c.cells = cells;
    s.inGrid = true;
}

void PhysicsWorld::Impl::SetShape(int slot, const Shape& shape) {
    auto& s = colliders[slot];
    shapes[slot].shape = shape;
    // Each built shape gets a number no earlier one had. Two equal versions therefore mean the
    // very same shape, which lets the results of pair tests be kept from step to step.
    s.version = nextVersion++;
    s.min = shape.min;
    s.max = shape.max;
    s.shapeBuilt = true;
}

void PhysicsWorld::Impl::BuildShape(int slot) {
    auto& s = colliders[slot];
    const Transform* t = s.transform;
    uint64_t pose = t->poseVersion();
    LocalShape local = s.collider->localShape();
    if (s.shapeBuilt && pose == s.shapePose && local == s.local) return;
    // The mass properties come from the shapes as built: again when one is new to its body,
    // changed, or on an object below the body's, which can move within the body.
    Vector3 scale = t->lossyScale();
    BodySlot& body = bodies[s.body];
    if (!s.shapeBuilt || !(local == s.local) || scale != shapes[slot].scale ||
        t != body.body->transform())
        body.massDirty = true;
    shapes[slot].scale = scale;
    SetShape(slot, Shape::Build(local, t->position(), t->rotation(), scale));
    s.shapePose = pose;
    s.local = local;
}

// Returns whether the bounds of some trigger are reached, not whether the shapes touch;
// DetectTriggers keeps a still mover on its list for as long as this is true.
bool PhysicsWorld::Impl::MeetTriggers(int i) {
    // A solid mover meets only triggers. One that stays where no trigger's bounds reached it,
    // while none of the triggers' cells around it changed, still meets none.
    const auto& s = colliders[i];
    auto& c = shapes[i];
    if (!s.meetsTriggers) return false;
    if (c.quiet && c.quietMin == s.min && c.quietMax == s.max &&
        !triggers.ChangedSince(c.quietCells, c.quietSince))
        return false;
    bool near = false;
    triggers.Query(s.min, s.max, [&](int j) {
        const auto& o = colliders[j];
        // Triggers with a body are left out here, as DetectTriggers visits their pairs from the
        // trigger's side.
        if (!o.active || o.body >= 0 || !o.trigger || !o.meetsTriggers || !Overlap(s, o)) return;
        // Set before the exact test: a mover whose bounds reach a trigger without touching it must
        // not become quiet.
        near = true;
        if (Shape::Collide(shapes[i].shape, shapes[j].shape, nullptr))
            touching.push_back(MakePair(i, j));
    });
    c.quiet = !near;
    c.quietSince = triggers.version();
    c.quietMin = s.min, c.quietMax = s.max;
    c.quietCells = triggers.RangeOf(s.min, s.max);
    return near;
}

// Collects all touching pairs in three parts: solid movers of dynamic bodies against static
// triggers, still movers on the recheck list against the same, and trigger movers against
// everything that can meet them. The sorted result is then compared with the previous step's to
// find the contacts that begin.
void PhysicsWorld::Impl::DetectTriggers() {
    touching.clear();
    for (int i : dynamics)
        for (int j : bodies[i].colliders)
            if (colliders[j].listed && !colliders[j].trigger) MeetTriggers(j);
    // The still ones are looked at when they or the triggers around them changed, and while a
    // trigger's bounds reach them.
    size_t kept = 0;
    for (int j : recheck) {
        auto& s = colliders[j];
        if (s.inGrid && s.grid == kStill && MeetTriggers(j))
            recheck[kept++] = j;
        else
            s.recheck = false;
    }
    recheck.resize(kept);
    // Pairs of movers need a trigger on one side, so only the triggers' pairs are visited, each
    // tested with the earlier mover first. The list is sorted below.
    metNext.clear();
    for (int i : triggerMovers) {
        const auto& s = colliders[i];
        if (!s.meetsTriggers) continue;
        // A trigger mover that was not built again meets the shapes that were not either as it
        // did in the last step: a carried sword or a runner standing still along the road.
        auto& mine = shapes[i];
        // metFirst points into the list of the last step alone, so results count only if they were
        // stored in exactly that step: stored in step 41, they serve step 42, but in step 43 the
        // list has been replaced.
        const bool known =
            s.version != 0 && mine.metVersion == s.version && mine.metStep + 1 == step;
        const Met* before = met.data() + mine.metFirst;
        const size_t n = known ? mine.metCount : 0;
        size_t next = 0;  // pairs are mostly met in the same order as before
        const size_t start = metNext.size();
        auto collide = [&](int a, int b, int j) {
            uint64_t version = colliders[j].version;
            size_t at = FindBefore(before, n, next, j);
            bool hit;
            // The trigger's own shape is known to be unchanged here, so an equal version of the
            // other one settles the pair. A miss is stored like a hit and saves the test just as
            // well.
            if (at < n && version != 0 && before[at].version == version)
                next = at + 1, hit = before[at].hit;
            else
                hit = Shape::Collide(shapes[a].shape, shapes[b].shape, nullptr);
            metNext.push_back({j, version, hit});
            if (hit) touching.push_back(MakePair(a, b));
        };
        auto visit = [&](int j) {
            const auto& o = colliders[j];
            if (!o.active || o.body >= 0 || !o.meetsTriggers || !Overlap(s, o)) return;
            collide(i, j, j);
        };
        triggers.Query(s.min, s.max, visit);
        solids.Query(s.min, s.max, visit);
        auto meet = [&](int j) {
            const auto& o = colliders[j];
            if (o.body == s.body || !o.meetsTriggers || !Overlap(s, o)) return;
            collide(std::min(i, j), std::max(i, j), j);
        };
        still.Query(s.min, s.max, meet);
        for (int d : dynamics)
            for (int j : bodies[d].colliders)
                if (colliders[j].listed && !colliders[j].trigger) meet(j);
        // Two trigger movers would find each other from both sides; only the one in the lower slot
        // records the pair.
        for (int j : triggerMovers)
            if (j > i) meet(j);
        mine.metVersion = s.version;
        mine.metStep = step;
        mine.metFirst = static_cast<uint32_t>(start);
        mine.metCount = static_cast<uint32_t>(metNext.size() - start);
    }
    std::swap(met, metNext);
    std::sort(touching.begin(), touching.end());
    begun.clear();
    auto old = previous.begin();
    // Both lists are sorted by key, so one walk through them is enough. With 3, 5, 9 before and 3,
    // 7, 9 now, only 7 begins; 5 is gone from the list kept for the next step, so it begins again
    // if the two meet later.
    for (const Pair& p : touching) {
        while (old != previous.end() && old->key < p.key) ++old;
        if (old != previous.end() && old->key == p.key) continue;
        // Handles rather than pointers, since a callback may destroy a collider that is still
        // waiting in this list.
        begun.push_back({p.key, Handle<Collider>(colliders[p.a].collider),
                         Handle<Collider>(colliders[p.b].collider)});
    }
    std::swap(touching, previous);
}

// Tells the contacts found by DetectTriggers one after the other. Callbacks can disable, remove or
// destroy anything, so each contact is checked again just before it is told, and those no longer
// valid are counted as not begun.
void PhysicsWorld::Dispatch() {
    Impl& w = *impl_;
    w.dropped.clear();
    auto bodyOwner = [this](Collider* c) -> GameObject* {
        if (c->world_ != this) return nullptr;
        int body = impl_->colliders[c->slot_].body;
        return body >= 0 && impl_->bodies[body].body ? impl_->bodies[body].body->gameObject()
                                                     : nullptr;
    };
    for (size_t i = 0; i < w.begun.size(); ++i) {
        Collider* a = w.begun[i].a.get();
        Collider* b = w.begun[i].b.get();
        // Earlier callbacks of this step may have changed either side.
        bool valid = a && b && a->world_ == this && b->world_ == this && a->enabled() &&
                     b->enabled() && a->gameObject()->activeInHierarchy() &&
                     b->gameObject()->activeInHierarchy() && (a->isTrigger() || b->isTrigger());
        if (!valid) {
            w.dropped.push_back(w.begun[i].key);
            continue;
        }
        ++contactsBegun_;
        GameObject* aOwner = a->gameObject();
        GameObject* bOwner = b->gameObject();
        // Both are looked up before the first callback, which may take a collider out of the world
        // and with it the way to its body.
        GameObject* aBody = bodyOwner(a);
        GameObject* bBody = bodyOwner(b);
        Scene* scene = aOwner->scene();
        scene->DispatchTriggerEnter(*a, aOwner, *b, bOwner);
        // A body's object hears of contacts of the colliders below it, but not twice when it holds
        // the collider itself. The handles are read again because the call before may have
        // destroyed either side.
        if (aBody && aBody != aOwner && w.begun[i].a && w.begun[i].b)
            scene->DispatchTriggerEnter(*a, aBody, *b, nullptr);
        if (bBody && bBody != bOwner && w.begun[i].a && w.begun[i].b)
            scene->DispatchTriggerEnter(*b, bBody, *a, nullptr);
    }
    w.begun.clear();
    if (w.dropped.empty()) return;
    // A contact that was not told may begin again once it is valid.
    auto& p = w.previous;
    // DetectTriggers has already stored these pairs as touching. Taken out, they look new in the
    // next step if they still touch.
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const Impl::Pair& pair) {
                               return std::find(w.dropped.begin(), w.dropped.end(), pair.key) !=
                                      w.dropped.end();
                           }),
            p.end());
}

// Appends to `out` and sorts only what it added, leaving earlier entries in place. It can be
// called between steps, so enabled, active and trigger are read from the collider itself and not
// from the slot, which may be out of date.
void PhysicsWorld::Overlap(const Shape& shape, std::vector<Collider*>& out, bool includeTriggers) {
    Impl& w = *impl_;
    size_t first = out.size();
    auto consider = [&](int j, const Shape& other) {
        const auto& s = w.colliders[j];
        Collider* c = s.collider;
        if (!c || c->destroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy()) return;
        if (!includeTriggers && c->isTrigger()) return;
        if (Shape::Collide(shape, other, nullptr)) out.push_back(c);
    };
    auto listed = [&](int j) {
        if (w.colliders[j].body < 0 && w.colliders[j].shapeValid) consider(j, w.shapes[j].shape);
    };
    w.solids.Query(shape.min, shape.max, listed);
    w.ground.Query(shape.min, shape.max, listed);
    w.triggers.Query(shape.min, shape.max, listed);
    for (size_t j = 0; j < w.colliders.size(); ++j) {
        const auto& s = w.colliders[j];
        // For these the shape is computed from the transform as it is now, so an object the game
        // has just moved or created is found where it stands.
        if (!s.collider) continue;
        // Bodies move between steps and new statics may not be in the grid yet.
        if (s.body >= 0 || s.needsBody || !s.inGrid) consider(int(j), s.collider->worldShape());
    }
    std::sort(out.begin() + first, out.end(), [&](Collider* a, Collider* b) {
        return w.colliders[a->slot_].serial < w.colliders[b->slot_].serial;
    });
}
