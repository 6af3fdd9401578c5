/*
 * Turns a text into numbered lines of words in one pass and counts the errors reported against it.
 * Load only adds reading from disk and hands over to FromText. Lines without words are dropped,
 * but the others keep their number in the source, which Error prints.
 */
#include "content/ContentFile.h"

#include <cctype>

#include "platform/log/Log.h"
#include "platform/text/TextFile.h"

std::optional<ContentFile> ContentFile::Load(const std::string& path) {
    std::optional<std::string> text = TextFile::Read(path);
    if (!text) {
        Log::Error(path + ": cannot be read");
        return std::nullopt;
    }
    return FromText(path, *text);
}

ContentFile ContentFile::FromText(std::string name, std::string_view text) {
    ContentFile file;
    file.name_ = std::move(name);
    int number = 0;
    size_t start = 0;
    // With "<=" an empty text, or the end after a last newline, still gets one pass; the break
    // below then ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        size_t hash = line.find('#');
        // Cut before splitting, so a '#' inside a word ends it too: "a#b c" gives "a".
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        Line parsed;
        parsed.number = number;
        size_t i = 0;
        // isspace is undefined for negative values, hence the casts. A '\r' before the newline
        // counts as space and disappears.
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            size_t from = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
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
    ++errors_;
    Log::Error(name_ + ":" + std::to_string(lineNumber) + ": " + message);
}

bool ContentFile::SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
    size_t eq = word.find('=');
    // Only the first '=' splits: "a=b=c" gives "a" and "b=c", and "a=" an empty value. On false,
    // key and value are left untouched.
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}
