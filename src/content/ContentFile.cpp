/*
 * Turns a text into numbered lines of words and gives loaders checked conversions for those words.
 * Loading reads the file under a size limit and hands the text to the same parser that takes text
 * from memory. Each conversion returns nothing on bad input after reporting it through Error,
 * which also raises the count, so a caller need only skip the entry and can ask for the total at
 * the end.
 */
#include "content/ContentFile.h"

#include <cctype>

#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "platform/text/TextFile.h"

std::optional<ContentFile> ContentFile::Load(const std::string& path) {
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, TextFile::kContentMaxBytes, &why);
    if (!text) {
        Log::Error(path + ": " + why);
        return std::nullopt;
    }
    return FromText(path, *text);
}

ContentFile ContentFile::FromText(std::string name, std::string_view text) {
    ContentFile file;
    file.name_ = std::move(name);
    int number = 0;
    size_t start = 0;
    // The condition lets an empty text, or the empty rest after a final newline, pass once as a
    // blank line that adds nothing; the break at the end of the text stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before comments and blank lines are dropped, so that the numbers match those in
        // an editor.
        ++number;
        size_t hash = line.find('#');
        // Cuts at the first '#' even inside a word: "a#b" gives "a", so no value can contain that
        // character.
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        Line parsed;
        parsed.number = number;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            // The cast above matters because isspace is undefined for negative char values, which
            // UTF-8 bytes can be. A carriage return counts as white space, so Windows line ends
            // leave no trace in the words.
            size_t from = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            // White space at the end of a line leaves nothing between the two scans; the test
            // keeps that from becoming an empty word.
            if (i > from) parsed.words.emplace_back(line.substr(from, i - from));
        }
        if (!parsed.words.empty()) file.lines_.push_back(std::move(parsed));
        if (end == text.size()) break;
        start = end + 1;
    }
    return file;
}

void ContentFile::Error(const Line& line, const std::string& message) const {
    Error(line.number, message);
}

void ContentFile::Error(int lineNumber, const std::string& message) const {
    // The count is mutable so that loaders holding a const file can still report; it belongs to
    // this object, and a copy counts on its own.
    ++errors_;
    // Messages quote the file's words; escaped, a hostile file cannot drive the terminal.
    Log::Error(name_ + ":" + std::to_string(lineNumber) + ": " + Text::Escape(message, 400));
}

namespace {
std::string Shown(float value) { return Text::G(value, 6); }
}  // namespace

std::optional<float> ContentFile::Number(const Line& line, const std::string& what,
                                         const std::string& word, float min, float max) const {
    std::optional<float> value = Text::ParseFloat(word);
    // Both limits are included. NaN fails both comparisons and so is reported like a number out of
    // range.
    if (value && *value >= min && *value <= max) return value;
    Error(line, what + " must be a number from " + Shown(min) + " to " + Shown(max) + ", not '" +
                    word + "'");
    return std::nullopt;
}

std::optional<int> ContentFile::Int(const Line& line, const std::string& what,
                                    const std::string& word, int min, int max) const {
    std::optional<int32_t> value = Text::ParseInt(word);
    if (value && *value >= min && *value <= max) return *value;
    Error(line, what + " must be a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", not '" + word + "'");
    return std::nullopt;
}

std::optional<Color> ContentFile::Colour(const Line& line, const std::string& what,
                                         const std::string& word) const {
    std::optional<Color> colour = ParseColour(word);
    if (!colour) Error(line, what + " must be a colour RRGGBB (hex), not '" + word + "'");
    return colour;
}

// Takes exactly six hex digits in either case and, unlike Colour, reports nothing on failure.
std::optional<Color> ContentFile::ParseColour(const std::string& word) {
    if (word.size() != 6) return std::nullopt;
    unsigned value = 0;
    for (char c : word) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones up by four bits: "0000ff" reaches 15 and then 15 * 16
        // + 15 = 255.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return Color::Hex(value);
}

// Splits at the first '=', so "a=b=c" gives "a" and "b=c", and "a=" succeeds with an empty value.
// On failure both outputs keep what they held. Neither output may be the same string as the word,
// which is read again after the key is written.
bool ContentFile::SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}
