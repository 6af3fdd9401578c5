#pragma once
#include <string>

#include "GameFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

// Small helpers for the screen tests, over the real scene.
namespace ScreenTest {

// A tap of the game area: the finger comes down in the next frame and lifts in the one after.
inline void Tap(GameFixture& game, Vector2 at = {540, 900}) {
    Input::injector().TouchBegin(0, at);
    game.Step();
    Input::injector().TouchEnd(0, at);
    game.Step();
}

inline bool Active(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
inline bool ActiveSelf(const Transform* t) { return t && t->gameObject()->activeSelf(); }
inline float ScaleX(const Component* c) { return c->transform()->localScale().x; }
inline float ScaleX(const Transform* t) { return t->localScale().x; }

// "1 000" as the ru-RU culture groups it, with a no-break space.
inline std::string Grouped(const std::string& high, const std::string& low) {
    return high + "\u00A0" + low;
}

}  // namespace ScreenTest

namespace ScreenTest {
// Steps until `seconds` of game time (which slows down after a failure) have passed since
// `since`.
inline void StepUntilGameTime(GameFixture& game, float since, float seconds) {
    for (int i = 0; i < 100000 && Time::time - since < seconds; ++i) game.Step();
}
}  // namespace ScreenTest
