#pragma once
#include <string>

#include "platform/math/Vector.h"

// The bot's hand on the screen: one finger (touch 0) that goes down, drags and lifts, and
// presses on controls by their path, all through the injecting input source as a player's
// input would arrive. Call Tick once per frame before the frame is stepped.
class BotFinger {
public:
    bool held() const { return held_; }
    Vector2 position() const { return position_; }
    // A press is still being delivered: nothing else should be injected on top of it.
    bool busy() const;

    void Down(Vector2 at);
    void MoveTo(Vector2 at);
    void Up();
    // Down now, lifted two frames later.
    void Tap(Vector2 at);
    // Presses the control when it can be pressed (lifting the finger first); false, with
    // nothing queued, when it cannot.
    bool Press(const std::string& path);
    static bool CanPress(const std::string& path);

    void Tick();

private:
    bool held_ = false;
    Vector2 position_;
    int liftIn_ = -1;  // frames until a tap's finger lifts
};
