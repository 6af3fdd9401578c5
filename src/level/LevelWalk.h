#pragma once
#include <vector>

class Item;
class Level;

// The most power any plan can keep through a generated level, walked in road order from the
// strongest blade: every gain within the blade's reach is taken, every loss it can keep clear of
// is, and what the runner cannot get past without paying is paid: walk-through gates, sliced
// gates standing across its path, obstacles in its way. When even that walk runs out of power,
// no plan passes the level.
//
// Only the levels' own layout counts (lanes and places before the road bends them), so it
// overrates what a bend leaves within reach: it rules out levels, it does not prove them.
class LevelWalk {
public:
    struct Result {
        bool passable = true;
        int power = 0;             // left at the end, or before what took the last of it
        Item* failing = nullptr;   // what took the last power
        Item* lastLoss = nullptr;  // the last unavoidable loss before that, if any
    };

    static Result Walk(const Level& level, int power);
    // Turns unavoidable losses into gains of the same size (the last one before the point the
    // power runs out, again until the walk holds) and returns the items turned. The draws are
    // made as ever, so the levels after this one come out the same.
    static std::vector<Item*> Repair(Level& level, int power);
};
