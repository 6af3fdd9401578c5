#pragma once
#include <cmath>

#include "FuzzSupport.h"
#include "platform/input/InputScript.h"

namespace Fuzz {

// The simulator's input script. A script is refused with the line at fault, or every event it
// gives has a finite time no earlier than the one before and what its kind needs. A script taken
// is then played into a fresh game, as the simulator plays it, for at most a few seconds.
inline int InputScriptTarget(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(Text(data, size), "fuzz.input", error);
    if (!script) {
        Check(error.rfind("fuzz.input:", 0) == 0, "a refusal that names no line: " + error);
        return 0;
    }
    double previous = 0.0;
    for (const InputScriptEvent& e : script->events()) {
        using K = InputScriptEvent::Kind;
        Check(std::isfinite(e.time) && e.time >= previous, "an event out of order");
        previous = e.time;
        if (e.kind == K::Down || e.kind == K::Move)
            Check(std::isfinite(e.position.x) && std::isfinite(e.position.y),
                  "a touch off every screen");
        if (e.kind == K::Press) Check(!e.path.empty(), "a press of nothing");
        if (e.kind == K::Key) Check(e.key != Key::None && e.key != Key::Other, "an unknown key");
    }

    GameFixture& game = SharedGame::Start();
    InputScriptPlayer player(*script);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 180 && !player.finished(); ++frame) {
        // Past the last frame played, what is left comes at once.
        double elapsed = frame == 179 ? script->events().back().time : frame * double(dt);
        if (!player.InjectDue(elapsed, error)) break;  // a press the screen refuses
        game.Step();
    }
    game.Step();
    return 0;
}

}  // namespace Fuzz
