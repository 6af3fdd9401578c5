/*
 * Turns a text script into timed input events and replays them. Parse splits each line into words,
 * lets Read validate them and checks that times do not go backwards. InputScriptPlayer relies on
 * that order: it walks the events once with a cursor and stops at the first that is not yet due.
 */
#include "content/InputScript.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/text/Text.h"
#include "platform/ui/UiPaths.h"

namespace {
// Half a microsecond: frames x frame time lands on the written time despite float steps.
constexpr double kTimeTolerance = 5e-7;

// Splits at any whitespace, so indentation, tabs and a trailing carriage return vanish; a blank
// line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<InputScriptEvent::Kind> KindOf(const std::string& word) {
    using K = InputScriptEvent::Kind;
    if (word == "down") return K::Down;
    if (word == "move") return K::Move;
    if (word == "up") return K::Up;
    if (word == "press") return K::Press;
    if (word == "key") return K::Key;
    return std::nullopt;
}

// Why the words do not make an event, or empty when they do.
std::string Read(const std::vector<std::string>& w, InputScriptEvent& e) {
    using K = InputScriptEvent::Kind;
    // Needs at least one word; Parse skips empty lines before calling. The time is checked first,
    // so a bad time is reported even when the event is missing too.
    auto time = Text::ParseDouble(w[0]);
    if (!time || *time < 0) return "'" + w[0] + "' is not a time in seconds (0 or more)";
    e.time = *time;
    if (w.size() < 2)
        return "an event is 'T down X Y', 'T move X Y', 'T up', 'T press PATH' or 'T key K'";
    auto kind = KindOf(w[1]);
    if (!kind) return "unknown event '" + w[1] + "' (down, move, up, press, key)";
    e.kind = *kind;
    switch (e.kind) {
        case K::Down:
        case K::Move: {
            if (w.size() != 4) return "'" + w[1] + "' takes X Y in pixels";
            auto x = Text::ParseFloat(w[2]);
            auto y = Text::ParseFloat(w[3]);
            if (!x || !y) return "'" + w[2] + " " + w[3] + "' are not pixel coordinates";
            e.position = {*x, *y};
            return {};
        }
        case K::Up:
            if (w.size() != 2) return "'up' takes nothing after it";
            return {};
        case K::Press:
            if (w.size() != 3) return "'press' takes one control path, such as FailState/retry";
            e.path = w[2];
            return {};
        case K::Key:
            if (w.size() != 3) return "'key' takes one key name, such as Q or Space";
            e.key = KeyFromName(w[2]);
            // A name that maps to Other is refused as well as one that maps to None.
            if (e.key == Key::None || e.key == Key::Other) return "unknown key '" + w[2] + "'";
            return {};
    }
    return {};
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    script.name_ = name;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so messages give the line number an editor shows.
        ++number;
        // Without a '#', find returns npos and substr keeps the whole line. A '#' cuts even inside
        // a word, so a control path cannot contain one.
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        InputScriptEvent e;
        e.line = number;
        e.text = Text::Trim(raw);
        std::string why = Read(words, e);
        // Equal times are allowed: after 0.5 another 0.5 passes, while 0.4 is refused. An error
        // already found by Read takes precedence.
        if (why.empty() && !script.events_.empty() && e.time < script.events_.back().time)
            why = "time " + words[0] + " is before the previous event's";
        if (!why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return Parse(text.str(), "stdin", error);
    }
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // An empty file sets the stream's fail bit, but str() still returns empty text, which parses
    // to a script without events.
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

double InputScriptPlayer::duration() const {
    // Parse keeps times in order, so the last event is also the latest.
    return script_.events().empty() ? 0.0 : script_.events().back().time;
}

bool InputScriptPlayer::InjectDue(double elapsed, std::string& error) {
    using K = InputScriptEvent::Kind;
    InjectingInputSource& in = Input::injector();
    const auto& events = script_.events();
    // Several events due in one frame all go in, in script order. With the tolerance, an event at
    // 0.5 is released at 0.4999998 elapsed but not at 0.499999.
    while (next_ < events.size() && events[next_].time <= elapsed + kTimeTolerance) {
        const InputScriptEvent& e = events[next_];
        switch (e.kind) {
            case K::Down:
                // Remembered because 'up' carries no coordinates: the finger lifts where it last
                // was.
                last_ = e.position;
                in.TouchBegin(0, e.position);
                break;
            case K::Move:
                last_ = e.position;
                in.TouchMove(0, e.position);
                break;
            case K::Up:
                in.TouchEnd(0, last_);
                break;
            case K::Key:
                in.KeyTap(e.key);
                break;
            case K::Press: {
                // Asked before pressing, to get the reason for a refusal into the message.
                UiPressResult result = UiPaths::CanPress(e.path);
                if (!result) {
                    error = script_.name() + ":" + std::to_string(e.line) + ": '" + e.text +
                            "': cannot press: " + result.error;
                    // Returns before the cursor advances, so another call would try this same
                    // press again; events injected earlier in this call stay injected.
                    return false;
                }
                UiPaths::Press(e.path);
                break;
            }
        }
        ++next_;
    }
    return true;
}
