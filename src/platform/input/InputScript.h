#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector.h"

// A scripted input session, one event per line, T in seconds of real time from the start
// (frames times the frame time); '#' starts a comment:
//   0.5 down 540 400     finger down at pixels from the bottom-left
//   0.6 move 700 400
//   1.0 up
//   2.0 press FailState/retry   press a UI control by its path (refused when it cannot be pressed)
//   3.0 key Q
// Times must not go backwards; they run to 1000000 s, and pixels from -100000 to 100000.
struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Press, Key };
    double time = 0.0;
    Kind kind = Kind::Down;
    Vector2 position;
    std::string path;  // Press
    Key key = Key::None;
    int line = 0;
    std::string text;  // the line as written, for messages
};

class InputScript {
public:
    // A longer script is refused whole (docs/limits.md); an hour of recorded play is a few MB.
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    // Empty with `error` ("NAME:LINE: why") when a line is malformed.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    // Reads FILE, or standard input for "-".
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<InputScriptEvent>& events() const { return events_; }

private:
    std::string name_;
    std::vector<InputScriptEvent> events_;
};

// Feeds a script into the injecting input source as the frames go by. Touch events use finger 0.
//
//   InputScriptPlayer player(script);
//   while (...) {
//       if (!player.InjectDue(frames * dt, error)) fail(error);
//       app.Step(dt); ++frames;
//   }
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Injects every event whose time has come by `elapsed` seconds, for the next frame. False,
    // with `error` naming the script line, when a press is refused; nothing after it is injected.
    bool InjectDue(double elapsed, std::string& error);
    bool finished() const { return next_ >= script_.events().size(); }
    // The time of the last event; 0 for an empty script.
    double duration() const;

private:
    InputScript script_;
    size_t next_ = 0;
    Vector2 last_;
};
