#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

// An authored text read line by line: '#' starts a comment, blank lines are skipped, the rest is
// split into words at white space. Errors name the file and line ("assets/x.txt:12: ...") and
// are counted, so a loader can drop the bad entry and go on.
class ContentFile {
public:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
    };

    // Logs an error and gives nothing when the file cannot be read.
    static std::optional<ContentFile> Load(const std::string& path);
    static ContentFile FromText(std::string name, std::string_view text);

    const std::string& name() const { return name_; }
    const std::vector<Line>& lines() const { return lines_; }
    int errors() const { return errors_; }

    void Error(const Line& line, const std::string& message) const;
    void Error(int lineNumber, const std::string& message) const;

    // `word` as a number from `min` to `max`; otherwise an error naming the line, `what` and the
    // range ("length must be a number from 0 to 1000, not '1e7'"), and nothing.
    std::optional<float> Number(const Line& line, const std::string& what, const std::string& word,
                                float min, float max) const;
    std::optional<int> Int(const Line& line, const std::string& what, const std::string& word,
                           int min, int max) const;

    // `word` as a colour RRGGBB in hex ('#' would start a comment); otherwise an error naming the
    // line and `what`, and nothing.
    std::optional<Color> Colour(const Line& line, const std::string& what,
                                const std::string& word) const;
    static std::optional<Color> ParseColour(const std::string& word);

    // Splits "key=value"; false when the word has no '=' or an empty key.
    static bool SplitKeyValue(const std::string& word, std::string& key, std::string& value);

private:
    std::string name_;
    std::vector<Line> lines_;
    mutable int errors_ = 0;
};
