#include "level/LevelWalk.h"

#include <algorithm>
#include <cmath>

#include "items/Door.h"
#include "items/GateRule.h"
#include "items/Grow.h"
#include "items/MoveShield.h"
#include "items/Multiplier.h"
#include "items/Shield.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/scene/GameObject.h"

namespace {
// Across the road, from its middle: the runner's body (0.3) with half a shield (0.7) meets a
// shield nearer than this...
constexpr float kBodyReach = 1.0f;
// ...a moving one sweeps through the middle lane wherever it starts...
constexpr float kSweepReach = 3.0f;
// ...a sliced gate (1.5 wide) this near cannot be kept off the blade at any swing...
constexpr float kGateAcross = 1.0f;
// ...and the blade reaches gains this far out; the outer lanes (3) are left out, as a bend
// can carry them beyond a short blade.
constexpr float kGainReach = 2.25f;

struct Step {
    float z = 0.0f;
    Item* item = nullptr;
    bool isAdd = false;
    int value = 0;
    bool unavoidable = false;  // paid whatever the plan
};

// The power after a gate of `value`, as GateRule::Apply leaves it; 0 when it ends the run.
int64_t AfterGate(int64_t power, bool isAdd, int value) {
    int64_t taken = 0;
    if (isAdd) {
        if (value > 0) return power + value;
        taken = -int64_t(value);
    } else if (value > 0) {
        return power * value;
    } else if (value < 0) {
        taken =
            GateRule::DivideReduction(static_cast<int>(std::min<int64_t>(power, INT32_MAX)), value);
    }
    return power - taken <= 0 ? 0 : power - taken;
}

std::vector<Step> Steps(const Level& level) {
    std::vector<Step> steps;
    std::vector<Item*> items;
    for (Stage* stage : level.stages) {
        if (!stage) continue;
        items.clear();
        stage->gameObject()->GetComponentsInChildren<Item>(items, true);
        for (Item* item : items) {
            Vector3 at = item->transform()->position();
            float across = std::fabs(at.x);
            Step s;
            s.z = at.z;
            s.item = item;
            if (auto* door = item->As<Door>()) {
                s.isAdd = door->isAdd;
                s.value = door->value;
                s.unavoidable = true;
            } else if (auto* gate = item->As<Multiplier>()) {
                s.isAdd = gate->isAdd;
                s.value = gate->value;
                s.unavoidable = across < kGateAcross;
                if (s.value > 0 && !s.unavoidable && across > kGainReach) continue;
                if (s.value < 0 && !s.unavoidable) continue;
            } else if (item->As<Grow>()) {
                if (across > kGainReach) continue;
                s.isAdd = true;
                s.value = 1;
            } else if (item->As<Shield>() || item->As<MoveShield>()) {
                if (across >= (item->As<Shield>() ? kBodyReach : kSweepReach)) continue;
                s.isAdd = true;
                s.value = -1;
                s.unavoidable = true;
            } else {
                continue;
            }
            steps.push_back(s);
        }
    }
    // Level with each other, the gains come first: a plan may take them before it pays.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.value > 0 && b.value <= 0;
    });
    return steps;
}
}  // namespace

LevelWalk::Result LevelWalk::Walk(const Level& level, int power) {
    Result result;
    int64_t p = std::max(power, 1);
    for (const Step& s : Steps(level)) {
        bool loss = s.value < 0;
        if (loss && s.item->As<Shield>() == nullptr && s.item->As<MoveShield>() == nullptr)
            result.lastLoss = s.item;
        int64_t after = std::min<int64_t>(AfterGate(p, s.isAdd, s.value), INT32_MAX);
        if (after == 0) {
            result.passable = false;
            result.failing = s.item;
            break;
        }
        p = after;
    }
    result.power = static_cast<int>(p);
    return result;
}

std::vector<Item*> LevelWalk::Repair(Level& level, int power) {
    std::vector<Item*> turned;
    for (;;) {
        Result walk = Walk(level, power);
        if (walk.passable || !walk.lastLoss) break;
        if (std::find(turned.begin(), turned.end(), walk.lastLoss) != turned.end()) break;
        Item* item = walk.lastLoss;
        if (auto* door = item->As<Door>()) {
            door->value = -door->value;
            door->ShowValue();
        } else if (auto* gate = item->As<Multiplier>()) {
            gate->value = -gate->value;
            gate->ShowValue();
        }
        turned.push_back(item);
    }
    return turned;
}
