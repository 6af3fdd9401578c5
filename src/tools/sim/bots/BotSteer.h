#pragma once
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"
#include "tools/sim/bots/BotAim.h"
#include "tools/sim/bots/BotRoad.h"

class BotFinger;
class Game;
class Player;

// How a bot holds and drags its finger while the runner runs. The swing follows the drag: a
// drag of a quarter of the screen's width turns it from one side to the other, so the finger
// is kept at the place that stands for the swing it wants and never reaches the screen's edge.
class BotSteer {
public:
    enum class Style {
        Hold,   // holds still: runs straight with the swing where it started
        Sweep,  // swings from side to side, once a second
        Aim,    // plans each frame from the items ahead (BotAim)
    };

    explicit BotSteer(Style style) : style_(style) {}

    // Where the finger goes down to start a run: the place of the swing the runner shows.
    Vector2 StartPoint(const Game& game) const;
    // One running frame: holds the finger down (again, after a revive) and drags it. `fails`
    // at this level so far make the aim more careful.
    void Run(Game& game, BotFinger& finger, double seconds, int fails);

private:
    // The finger's x for a swing `look` (-1 to 1).
    static float FingerX(float look);

    Style style_;
    BotRoad road_;
    std::vector<BotThing> things_;
    double started_ = -1.0;  // when the sweep began
};
