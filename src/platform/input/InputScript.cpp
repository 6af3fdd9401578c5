/*
 * Turns a text script into timed input events and plays them into the injecting input source or
 * the UI as time passes. Load fetches the text from a file or standard input and hands it to
 * Parse, which cuts it into lines, has Words and Read turn each into an event, and stops at the
 * first bad line. The list it builds never goes back in time, which lets InjectDue walk it with
 * the single cursor next_ and lets duration take the last entry.
 */
#include "platform/input/InputScript.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/text/Text.h"
#include "platform/text/TextFile.h"
#include "platform/ui/UiPaths.h"

namespace {
// Half a microsecond: frames x frame time lands on the written time despite float steps.
constexpr double kTimeTolerance = 5e-7;

// Far past any session, far past any screen: only keeps numbers finite through the sums made
// of them.
constexpr double kMaxTime = 1e6;
constexpr float kMaxPixels = 1e5f;

// Splits on runs of blanks, so leading, trailing and repeated spaces yield no empty words. '\r'
// counts as a blank, so a line ending in "\r\n" leaves no stray character on its last word; '\n'
// is not listed because Parse has already cut the text there.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        size_t from = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > from) words.emplace_back(line.substr(from, i - from));
    }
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
    // Parse skips lines without words, so w[0] exists here.
    auto time = Text::ParseDouble(w[0]);
    if (!time || *time < 0 || *time > kMaxTime)
        return "'" + w[0] + "' is not a time in seconds (0 to 1000000)";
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
            if (!x || !y || std::fabs(*x) > kMaxPixels || std::fabs(*y) > kMaxPixels)
                return "'" + w[2] + " " + w[3] + "' are not pixel coordinates (-100000 to 100000)";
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
            // None means the name is unknown. Other is refused too, since it stands for whatever
            // keys the game does not read.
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
    if (text.size() > kMaxBytes) {
        error = name + ": larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string_view all(text);
    int number = 0;
    // start moves one past the newline, so a final '\n' adds no extra line. number also counts
    // blank and comment lines, to match what an editor shows.
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view raw = all.substr(start, end - start);
        start = end + 1;
        ++number;
        // The comment begins at the first '#', even one inside a control path. Without a '#', find
        // gives npos and substr keeps the whole line.
        std::vector<std::string> words = Words(raw.substr(0, raw.find('#')));
        if (words.empty()) continue;
        InputScriptEvent e;
        e.line = number;
        // Kept escaped: it is echoed in messages, and a script may hold any bytes.
        e.text = Text::Escape(Text::Trim(std::string(raw)), 200);
        std::string why = Read(words, e);
        // Equal times pass and keep their written order. InjectDue stops at the first event that
        // is not due, so an earlier time further down would be played late.
        if (why.empty() && !script.events_.empty() && e.time < script.events_.back().time)
            why = "time " + words[0] + " is before the previous event's";
        if (!why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + Text::Escape(why, 400);
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    if (path == "-") {
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
            // Checked before appending, so the text stays within the limit however long the input
            // runs.
            if (text.size() + n > kMaxBytes) {
                error = "stdin: larger than " + std::to_string(kMaxBytes) + " bytes";
                return std::nullopt;
            }
            text.append(buffer, n);
        }
        return Parse(text, "stdin", error);
    }
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, kMaxBytes, &why);
    if (!text) {
        error = Text::Escape(path, 400) + ": " + why;
        return std::nullopt;
    }
    // The name goes in already escaped because Parse and InjectDue put it into messages as it is.
    return Parse(*text, Text::Escape(path, 400), error);
}

double InputScriptPlayer::duration() const {
    return script_.events().empty() ? 0.0 : script_.events().back().time;
}

bool InputScriptPlayer::InjectDue(double elapsed, std::string& error) {
    using K = InputScriptEvent::Kind;
    InjectingInputSource& in = Input::injector();
    const auto& events = script_.events();
    // With the tolerance, an elapsed time of 0.699999988 (0.7 as a float) still releases an event
    // written at 0.7, since the sum is 0.700000488.
    while (next_ < events.size() && events[next_].time <= elapsed + kTimeTolerance) {
        const InputScriptEvent& e = events[next_];
        switch (e.kind) {
            case K::Down:
                last_ = e.position;
                in.TouchBegin(0, e.position);
                break;
            case K::Move:
                last_ = e.position;
                in.TouchMove(0, e.position);
                break;
            case K::Up:
                // A script's 'up' carries no position, so the touch ends where the last down or
                // move left it: after 'move 700 400' that is 700, 400.
                in.TouchEnd(0, last_);
                break;
            case K::Key:
                in.KeyTap(e.key);
                break;
            case K::Press: {
                // Parse only checks that a path is given; whether it can be pressed is asked here,
                // when its time comes. A refusal returns before next_ advances, so finished()
                // stays false and another call would try the same event again. Events already
                // injected in this call stay injected.
                UiPressResult result = UiPaths::CanPress(e.path);
                if (!result) {
                    error = script_.name() + ":" + std::to_string(e.line) + ": '" + e.text +
                            "': cannot press: " + Text::Escape(result.error, 400);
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
