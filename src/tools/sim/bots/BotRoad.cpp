/*
 * Turns the level's items into what a planner needs in the runner's frame: x to the right, z
 * ahead, heights from the control's position. Read walks the stages once per level and sorts the
 * items by path point; See then moves a window along that list, measures the blade and hands out
 * the live items inside it. Read has to come before See for the entries to match the level.
 * Entries also remember where See last placed them, which gives their velocities.
 */
#include "tools/sim/bots/BotRoad.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "items/Carve.h"
#include "items/Cut.h"
#include "items/Door.h"
#include "items/Grow.h"
#include "items/MoveShield.h"
#include "items/Multiplier.h"
#include "items/Shield.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
constexpr float kBodyRadius = 0.3f;  // the runner's capsule
constexpr float kBodyHeight = 1.75f;
constexpr float kQuarterTurn = 1.5707963f;

int NearestPoint(const Path& path, Vector3 p) {
    int best = 0;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        float d = (path[i] - p).sqrMagnitude();
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The kind the bot treats an item as; false for items it need not mind (the finish line, doors
// that raise the power).
bool KindOf(Item* item, BotThing::Kind& kind, bool& moving) {
    using K = BotThing::Kind;
    moving = false;
    if (auto* gate = item->As<Multiplier>()) {
        kind = gate->value > 0 ? K::Gain : K::Loss;
        return true;
    }
    if (auto* door = item->As<Door>()) {
        // One that raises the power does nothing the bot has to mind.
        kind = K::Door;
        return door->value < 0;
    }
    if (item->As<Cut>() || item->As<Carve>()) {
        kind = K::Block;
        return true;
    }
    if (item->As<Grow>()) {
        kind = K::Pickup;
        return true;
    }
    if (item->As<Shield>()) {
        kind = K::Obstacle;
        return true;
    }
    if (item->As<MoveShield>()) {
        kind = K::Obstacle;
        moving = true;
        return true;
    }
    return false;
}

bool Live(const Item* item) {
    return item && item->coll && item->coll->enabled() && item->gameObject()->activeInHierarchy();
}

float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

void BotRoad::Read(Level* level) {
    if (level_.get() == level) return;
    level_.Reset(level);
    entries_.clear();
    // See only moves this cursor forward, so a new list has to start it again from zero.
    first_ = 0;
    if (!level || !level->path) return;
    const Path& path = *level->path;
    std::vector<Item*> items;
    for (Stage* stage : level->stages) {
        if (!stage) continue;
        for (Transform* child : stage->transform()->children()) {
            // All items below one child of a stage share that child's index, so an item set well
            // away from its parent is still filed at the parent's path point.
            int index = NearestPoint(path, child->position());
            items.clear();
            child->gameObject()->GetComponentsInChildren<Item>(items, true);
            for (Item* item : items) {
                Entry e;
                if (!KindOf(item, e.kind, e.moving)) continue;
                e.item.Reset(item);
                e.pathIndex = index;
                // An adding gate with value -5 takes 5 and one with value 5 takes 0; a gate that
                // does not add leaves takes at 0.
                if (auto* gate = item->As<Multiplier>(); gate && gate->isAdd)
                    e.takes = std::max(-gate->value, 0);
                entries_.push_back(std::move(e));
            }
        }
    }
    // See relies on this order to skip the passed entries and to stop at the first one beyond its
    // window.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.pathIndex < b.pathIndex; });
}

bool BotRoad::See(const Player& player, BotBlade& blade, std::vector<BotThing>& out) {
    out.clear();
    const Sword* sword = player.sword;
    if (!sword || !sword->model || !sword->box || !player.control) return false;
    const Transform* body = player.transform();
    Vector3 pivot = player.control->position();
    Vector3 forward = body->forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    // The forward vector turned a quarter to the right on the ground: facing (0, 0, 1) gives (1,
    // 0, 0).
    Vector3 right{forward.z, 0.0f, -forward.x};

    const Transform* model = sword->model->transform();
    Vector3 centre = sword->box->center();
    float half = sword->size().z * 0.5f;
    blade.reachNear = Flat(model->TransformPoint(centre - Vector3{0, 0, half}) - pivot);
    blade.reachFar = Flat(model->TransformPoint(centre + Vector3{0, 0, half}) - pivot);
    // The blade's line leaves the pivot a little aside of the swing (the guard, the edge), so
    // the planner turns its swings by what the blade shows now.
    Vector3 tip = model->TransformPoint(centre + Vector3{0, 0, half}) - pivot;
    float across = tip.x * right.x + tip.z * right.z, ahead = tip.x * forward.x + tip.z * forward.z;
    // The angle is scaled so that a quarter turn is 1, then the look is taken off: a blade 45
    // degrees to the right while look() is 0.4 leaves an offset of 0.1.
    blade.offset = std::atan2(across, ahead) / kQuarterTurn - player.look();
    // The box's low end may lie farther from the pivot than its high end, so the two are put in
    // order.
    if (blade.reachNear > blade.reachFar) std::swap(blade.reachNear, blade.reachFar);
    // The box narrows as the blade grows (and widens while it swings fast).
    blade.halfWidth = 0.5f * sword->size().x * sword->sizeScale() * model->lossyScale().x;
    float lowY = model->TransformPoint(centre - Vector3{0, sword->size().y * 0.5f, 0}).y;
    float highY = model->TransformPoint(centre + Vector3{0, sword->size().y * 0.5f, 0}).y;
    blade.low = std::min(lowY, highY) - pivot.y;
    blade.high = std::max(lowY, highY) - pivot.y;
    float feet = body->position().y - pivot.y;
    blade.look = player.look();
    blade.power = sword->power;
    float speed = player.run() * static_cast<float>(Config::data().playerSpeed);
    float dt = Time::deltaTime;

    // Path points are a unit apart: this covers the blade's reach and a few seconds of running.
    int from = player.pathIndex - 2;
    // With a far reach of 2, the window runs from 2 points behind the runner to 20 ahead.
    int to = player.pathIndex + static_cast<int>(blade.reachFar + 18.0f);
    while (first_ < entries_.size() && entries_[first_].pathIndex < from) ++first_;
    for (size_t i = first_; i < entries_.size() && entries_[i].pathIndex <= to; ++i) {
        Entry& e = entries_[i];
        Item* item = e.item.get();
        if (!Live(item)) continue;
        // A still item's bounds are read once, when it is first live inside the window; a moving
        // one is measured afresh each frame.
        if (!e.placed || e.moving) {
            Collider::Bounds b = item->coll->bounds();
            e.centre = b.center();
            Vector3 size = b.size();
            e.radius = 0.5f * std::max(size.x, size.z);
            e.halfHeight = 0.5f * size.y;
            e.placed = true;
        }
        Vector3 d = e.centre - pivot;
        BotThing thing;
        thing.kind = e.kind;
        thing.x = d.x * right.x + d.z * right.z;
        thing.z = d.x * forward.x + d.z * forward.z;
        thing.radius = e.radius;
        thing.bottom = d.y - e.halfHeight;
        thing.top = d.y + e.halfHeight;
        // Only a subtraction can take the whole power; a division leaves some.
        thing.fatal = e.takes >= blade.power;
        // Marks an obstacle that would touch the upright runner: its circle overlaps the body's
        // width and its height range crosses the span from feet to head. With a radius of 0.5 that
        // means less than 0.8 to either side; the distance ahead plays no part.
        thing.inPath = e.kind == BotThing::Kind::Obstacle &&
                       std::fabs(thing.x) < kBodyRadius + e.radius &&
                       thing.bottom < feet + kBodyHeight && thing.top > feet;
        // A difference is a velocity only against the frame just before. An item first seen, or
        // missed for a frame, is instead taken as standing still while the runner closes in, hence
        // the negative vz.
        if (e.seenAt == Time::frameCount - 1 && dt > 0.0f) {
            thing.vx = (thing.x - e.x) / dt;
            thing.vy = (d.y - e.y) / dt;
            thing.vz = (thing.z - e.z) / dt;
        } else {
            thing.vz = -speed;
        }
        e.seenAt = Time::frameCount;
        e.x = thing.x;
        e.y = d.y;
        e.z = thing.z;
        out.push_back(thing);
    }
    return true;
}
