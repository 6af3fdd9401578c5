#pragma once
#include <vector>

// What the aim bot sees of one live item ahead, in the runner's frame: x to its right and z
// ahead, measured from the pivot the sword swings about.
struct BotThing {
    enum class Kind {
        Gain,      // a sliced gate that raises the power
        Loss,      // a sliced gate that lowers it
        Block,     // cut or carved for a point
        Pickup,    // one power more
        Obstacle,  // broken for five points and one power
        Door,      // a walk-through gate that lowers the power: the body meets it, not the blade
    };
    Kind kind = Kind::Block;
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.5f;   // half its width across the blade's path
    float bottom = -1.0f;  // its lowest and highest points, above the pivot
    float top = 1.0f;
    bool inPath = false;  // an obstacle the body would run into: it must be broken
    bool fatal = false;   // a lowering gate that would take all the power and end the run
    // How it moves in the runner's frame, units per second: towards the runner as it runs,
    // sideways on a bend, and any way when the item moves by itself.
    float vx = 0.0f;
    float vy = 0.0f;
    float vz = -6.0f;
};

// The sword as the aim bot plans with it.
struct BotBlade {
    float reachNear = 0.5f;  // the blade's near and far ends from the pivot
    float reachFar = 2.0f;
    float halfWidth = 0.1f;
    float low = -0.5f;  // the hit box's lowest and highest points, above the pivot
    float high = 0.5f;
    float look = 1.0f;    // the swing now, -1 (left) to 1 (right), times 90 degrees
    float offset = 0.0f;  // how far the blade's line points beside the swing, in swing units
    int power = 1;
    // Added to the room kept around what is feared: a player who failed here takes more care.
    float caution = 0.0f;
};

// Chooses the swing for this frame by trying swings across the whole range: each is held over
// the next second while the items come on as they are moving now, and scores what the blade
// would meet and when. Gates that raise the power and obstacles in the runner's way weigh
// most, blocks least; a lowering gate met soon, or met on the way from the swing now, rules a
// swing out. Obstacles off the path are broken only while the power can spare it. Every loss
// of power shakes the blade aside for a moment, so what is feared is kept clear of that too.
class BotAim {
public:
    // The swing to ask for, -1 to 1.
    static float Plan(const BotBlade& blade, const std::vector<BotThing>& things);
    // When the blade held at `look` first meets `thing` grown by `margin`, in seconds from now,
    // looking from `from` to `to` seconds; below 0: not then.
    static float Meets(const BotBlade& blade, const BotThing& thing, float look, float from,
                       float to, float margin = 0.0f);
};
