#include "tools/sim/bots/BotAim.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kRadians = 1.5707963f;  // a swing of 1 is a quarter turn
constexpr int kSwings = 25;             // tried from -1 to 1, 7.5 degrees apart
constexpr int kFine = 49;               // the sweep between them, in steps of 3.75 degrees
constexpr float kStep = 0.1f;           // seconds between looks ahead
constexpr float kHorizon = 1.0f;
// A lowering gate the blade would meet this soon cannot be dodged any more by a later swing.
constexpr float kDanger = 0.5f;
// Feared items are kept this much farther from the blade than their size says: the hit box is
// not quite where the planner puts it (the blade's own shape, its speed).
constexpr float kFearMargin = 0.35f;
constexpr float kMovePenalty = 0.5f;  // per unit of swing: stay put when nothing is gained
// A loss of power shakes the blade by up to 15 degrees for 0.2 s.
constexpr float kShake = 15.0f / 90.0f;
constexpr float kShakeSeconds = 0.3f;

struct Direction {
    float x, z;  // unit vector of the blade's line, x to the runner's right
};

Direction DirectionOf(const BotBlade& blade, float look) {
    float angle = (look + blade.offset) * kRadians;
    return {std::sin(angle), std::cos(angle)};
}

// Whether the blade along `u` touches `thing`, moved on by `seconds` and grown by `margin`.
bool Touches(const BotBlade& blade, Direction u, const BotThing& thing, float seconds,
             float margin) {
    float lift = thing.vy * seconds;
    if (thing.top + lift < blade.low || thing.bottom + lift > blade.high) return false;
    float x = thing.x + thing.vx * seconds, z = thing.z + thing.vz * seconds;
    float along = std::clamp(x * u.x + z * u.z, blade.reachNear, blade.reachFar);
    float dx = x - u.x * along, dz = z - u.z * along;
    float reach = thing.radius + margin + blade.halfWidth;
    return dx * dx + dz * dz <= reach * reach;
}

float FirstTouch(const BotBlade& blade, Direction u, const BotThing& thing, float from, float to,
                 float margin) {
    for (float t = std::max(from, 0.0f); t <= to + 1e-4f; t += kStep)
        if (Touches(blade, u, thing, t, margin)) return t;
    return -1.0f;
}

float SwingAt(int i, int count) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1);
}

// SwingAt(i, kFine) for every i, worked out once.
const std::array<float, kFine>& FineSwings() {
    static const std::array<float, kFine> swings = [] {
        std::array<float, kFine> out{};
        for (int j = 0; j < kFine; ++j) out[j] = SwingAt(j, kFine);
        return out;
    }();
    return swings;
}

// The blade's line at each fine swing with no offset, worked out once: a plan turns them all by
// the offset, one sine and cosine instead of one for each swing.
const std::array<Direction, kFine>& FineDirections() {
    static const std::array<Direction, kFine> directions = [] {
        std::array<Direction, kFine> out{};
        for (int j = 0; j < kFine; ++j) {
            float angle = FineSwings()[j] * kRadians;
            out[j] = {std::sin(angle), std::cos(angle)};
        }
        return out;
    }();
    return directions;
}

// `d` turned further by the angle whose sine and cosine `by` holds.
Direction Turned(Direction d, Direction by) {
    return {d.x * by.z + d.z * by.x, d.z * by.z - d.x * by.x};
}

// What the blade must keep away from, and how much meeting it would cost: most when it ends the
// run. Zero for everything else.
float Fear(const BotBlade& blade, const BotThing& thing) {
    bool fatal = thing.fatal;
    if (thing.kind == BotThing::Kind::Obstacle) {
        // Breaking one costs a power: with the last one the run ends.
        if (thing.inPath || blade.power > 1) return 0.0f;
        fatal = true;
    } else if (thing.kind != BotThing::Kind::Loss) {
        return 0.0f;
    }
    return fatal ? 1000.0f : 300.0f;
}

// What meeting the thing `seconds` from now is worth.
float Worth(const BotBlade& blade, const BotThing& thing, float seconds) {
    using K = BotThing::Kind;
    if (float fear = Fear(blade, thing); fear > 0.0f)
        return seconds <= kDanger ? -fear : -0.6f * fear;
    float sooner = 1.0f - seconds / (kHorizon + 0.2f);
    switch (thing.kind) {
        case K::Gain:
            return 20.0f * sooner;
        case K::Pickup:
            return 3.0f * sooner;
        case K::Block:
            return 1.0f * sooner;
        case K::Obstacle:
            // In the way it must go, whatever else the blade meets; beside it only while the
            // power can spare it.
            if (thing.inPath) return 500.0f * sooner;
            return blade.power > 3 ? 2.0f * sooner : -30.0f;
        case K::Loss:
        case K::Door:
            break;
    }
    return 0.0f;
}
}  // namespace

float BotAim::Meets(const BotBlade& blade, const BotThing& thing, float look, float from, float to,
                    float margin) {
    return FirstTouch(blade, DirectionOf(blade, look), thing, from, to, margin);
}

namespace {
constexpr int kMaxLooks = 16;  // looks ahead within the horizon, kStep apart

// The looks ahead of FirstTouch over [0, kHorizon], counted the same way so the times match.
struct Looks {
    std::array<float, kMaxLooks> at{};
    int count = 0;
    Looks() {
        for (float t = 0.0f; t <= kHorizon + 1e-4f && count < kMaxLooks; t += kStep)
            at[count++] = t;
    }
};

// One item within reach, laid out over the looks ahead once, so that each swing only turns the
// blade against the places already worked out.
struct Near {
    const BotThing* thing;
    float fear;
    float reachSquared;  // of the blade's line, with this item's size and margin
    float clear;         // that reach and some room for rounding: see Clear
    // The looks at which the heights overlap and the item is not too far for any swing to
    // reach, in order: when, and where the item is then.
    int possible;
    std::array<float, kMaxLooks> t, x, z;
    // Fine swings the blade touches it at now: a swing passes over all of them between.
    std::array<bool, kFine> now;
};

// Whether no look ahead can touch: the places lie on the item's straight path, and when both
// ends of that lie beyond the reach on one side of the blade's line, so does all of it (the
// distance from the line changes evenly along the path). The room added to the reach is far
// more than rounding, so this only skips what FirstTouchAhead would rule out.
bool Clear(Direction u, const Near& n) {
    if (n.possible == 0) return true;
    const int last = n.possible - 1;
    float a = n.x[0] * u.z - n.z[0] * u.x, b = n.x[last] * u.z - n.z[last] * u.x;
    return (a > n.clear && b > n.clear) || (a < -n.clear && b < -n.clear);
}

// FirstTouch(blade, u, thing, 0, kHorizon, margin) from the laid-out places.
float FirstTouchAhead(const BotBlade& blade, Direction u, const Near& n) {
    for (int k = 0; k < n.possible; ++k) {
        float along = std::clamp(n.x[k] * u.x + n.z[k] * u.z, blade.reachNear, blade.reachFar);
        float dx = n.x[k] - u.x * along, dz = n.z[k] - u.z * along;
        if (dx * dx + dz * dz <= n.reachSquared) return n.t[k];
    }
    return -1.0f;
}
}  // namespace

float BotAim::Plan(const BotBlade& blade, const std::vector<BotThing>& things) {
    static const Looks looks;
    const float fearMargin = kFearMargin + blade.caution;
    const float from = std::clamp(blade.look, -1.0f, 1.0f);
    // No point of the blade's line lies farther from the pivot than this.
    const float bladeReach = std::max(std::fabs(blade.reachNear), std::fabs(blade.reachFar));
    // Kept between calls: a plan a frame allocates nothing once they have grown.
    thread_local std::vector<Near> near;
    thread_local std::vector<float> doorKnocks, knocks;
    near.clear();
    doorKnocks.clear();
    // The swings tried are every other fine one (the same looks, to the bit): the ones between
    // are only needed for what is feared.
    static_assert((kFine - 1) % (kSwings - 1) == 0);
    constexpr int kFinePerSwing = (kFine - 1) / (kSwings - 1);
    const std::array<float, kFine>& swings = FineSwings();
    const std::array<Direction, kFine>& unturned = FineDirections();
    const Direction offset = DirectionOf(blade, 0.0f);
    std::array<Direction, kFine> fine;
    for (int j = 0; j < kFine; j += kFinePerSwing) fine[j] = Turned(unturned[j], offset);
    bool feared = false;
    // Only what the blade can reach within the horizon; doors only knock it (below).
    for (const BotThing& thing : things) {
        if (thing.kind == BotThing::Kind::Door) {
            // The body walks through it when it comes level with the runner.
            if (thing.vz > -0.1f || thing.z < -thing.radius) continue;
            float t = std::max(thing.z, 0.0f) / -thing.vz;
            if (t <= kHorizon) doorKnocks.push_back(t);
            continue;
        }
        float speed = std::hypot(thing.vx, thing.vz);
        float reach = blade.reachFar + blade.halfWidth + fearMargin + speed * kHorizon;
        if (std::hypot(thing.x, thing.z) - thing.radius > reach) continue;
        Near& n = near.emplace_back();
        n.thing = &thing;
        n.fear = Fear(blade, thing);
        float margin = n.fear > 0.0f ? fearMargin : 0.0f;
        float touch = thing.radius + margin + blade.halfWidth;
        n.reachSquared = touch * touch;
        n.clear = touch * 1.001f + 0.001f;
        // Generous by a little, so rounding never rules out a touch the exact test finds.
        float bound = bladeReach + touch + 0.01f;
        n.possible = 0;
        for (int k = 0; k < looks.count; ++k) {
            float t = looks.at[k];
            float lift = thing.vy * t;
            float x = thing.x + thing.vx * t, z = thing.z + thing.vz * t;
            if (thing.top + lift < blade.low || thing.bottom + lift > blade.high ||
                x * x + z * z > bound * bound)
                continue;
            n.t[n.possible] = t;
            n.x[n.possible] = x;
            n.z[n.possible] = z;
            ++n.possible;
        }
        if (n.fear <= 0.0f) continue;
        if (!feared)
            for (int j = 0; j < kFine; ++j)
                if (j % kFinePerSwing != 0) fine[j] = Turned(unturned[j], offset);
        feared = true;
        for (int j = 0; j < kFine; ++j) n.now[j] = Touches(blade, fine[j], thing, 0.0f, fearMargin);
    }
    if (near.empty()) return from;
    const int at = static_cast<int>(std::lround((from + 1.0f) * 0.5f * (kFine - 1)));

    float best = from, bestScore = 0.0f;
    for (int i = 0; i < kSwings; ++i) {
        float look = swings[i * kFinePerSwing];  // SwingAt(i, kSwings), to the bit
        Direction u = fine[i * kFinePerSwing];
        float score = -kMovePenalty * std::fabs(look - from);
        const int to = i * kFinePerSwing;                     // the fine swing it is
        knocks.assign(doorKnocks.begin(), doorKnocks.end());  // when the power drops
        for (const Near& n : near) {
            if (n.fear > 0.0f)
                for (int j = std::min(at, to); j <= std::max(at, to); ++j)
                    if (n.now[j]) {
                        score -= n.fear;
                        break;
                    }
            float t = Clear(u, n) ? -1.0f : FirstTouchAhead(blade, u, n);
            if (t < 0.0f) continue;
            score += Worth(blade, *n.thing, t);
            if (n.thing->kind == BotThing::Kind::Obstacle || n.thing->kind == BotThing::Kind::Loss)
                knocks.push_back(t);
        }
        if (feared && !knocks.empty()) {
            static const Direction shake = {std::sin(kShake * kRadians),
                                            std::cos(kShake * kRadians)};
            const Direction shaken[2] = {Turned(u, {-shake.x, shake.z}), Turned(u, shake)};
            for (const Near& n : near) {
                if (n.fear <= 0.0f) continue;
                bool hit = false;
                for (size_t k = 0; k < knocks.size() && !hit; ++k)
                    for (Direction d : shaken)
                        hit = hit || FirstTouch(blade, d, *n.thing, knocks[k],
                                                knocks[k] + kShakeSeconds, fearMargin) >= 0.0f;
                if (hit) score -= 0.6f * n.fear;
            }
        }
        if (i == 0 || score > bestScore) {
            best = look;
            bestScore = score;
        }
    }
    return best;
}
