#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"
#include "tools/sim/bots/BotAim.h"

class Item;
class Level;
class Player;

// The aim bot's eyes: the level's items as the runner meets them. The items are listed once per
// level (their places do not change after the level is laid on the road, except for moving
// obstacles), each with the path point it stands by, so a frame looks only at the few ahead.
class BotRoad {
public:
    // Lists the items of `level`; nothing when it is the level already listed.
    void Read(Level* level);
    // The live items from just behind the runner to as far as the blade will reach within a
    // few seconds, in its frame, and the sword as the planner needs it. False when there is no
    // runner with a sword.
    bool See(const Player& player, BotBlade& blade, std::vector<BotThing>& out);

private:
    struct Entry {
        Handle<Item> item;
        BotThing::Kind kind = BotThing::Kind::Block;
        int pathIndex = 0;
        bool moving = false;
        int takes = 0;        // the power a subtracting gate takes; 0 for anything else
        bool placed = false;  // `centre` and `radius` read
        Vector3 centre;
        float radius = 0.5f;
        float halfHeight = 0.5f;
        // Where it was in the runner's frame last frame, for how it moves in that frame.
        int64_t seenAt = -1;
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    Handle<Level> level_;
    std::vector<Entry> entries_;  // by path index
    size_t first_ = 0;            // entries before it lie behind the runner
};
