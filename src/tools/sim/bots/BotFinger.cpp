/*
 * Turns the bot's gestures into injected touch events, with held_ and position_ keeping them in
 * order: no move or end is sent unless a touch has begun.
 */
#include "tools/sim/bots/BotFinger.h"

#include "platform/input/Input.h"
#include "platform/ui/UiPaths.h"

bool BotFinger::busy() const { return !Input::injector().empty(); }

void BotFinger::Down(Vector2 at) {
    if (held_) Up();
    Input::injector().TouchBegin(0, at);
    held_ = true;
    position_ = at;
    liftIn_ = -1;
}

void BotFinger::MoveTo(Vector2 at) {
    if (!held_) return;
    if (at.x == position_.x && at.y == position_.y) return;
    Input::injector().TouchMove(0, at);
    position_ = at;
}

void BotFinger::Up() {
    if (!held_) return;
    Input::injector().TouchEnd(0, position_);
    held_ = false;
    liftIn_ = -1;
}

void BotFinger::Tap(Vector2 at) {
    Down(at);
    // Set after Down, which clears it: the first Tick leaves 1 and the second lifts the finger.
    liftIn_ = 2;
}

bool BotFinger::CanPress(const std::string& path) {
    return static_cast<bool>(UiPaths::CanPress(path));
}

bool BotFinger::Press(const std::string& path) {
    if (!CanPress(path)) return false;
    Up();
    UiPaths::Press(path);
    return true;
}

void BotFinger::Tick() {
    if (liftIn_ > 0 && --liftIn_ == 0) Up();
}
