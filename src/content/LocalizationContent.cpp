/*
 * Checks content before it is used: the text of a translation table, and the privacy policy
 * address in the services file. Both log each problem and count it, but CheckTranslationTable
 * returns its count, while ReadPrivacyPolicy adds to the caller's `errors` and returns an empty
 * string on failure. Table cells pass through Localization::CleanCell before they are compared.
 */
#include <set>

#include "content/ContentFile.h"
#include "content/PanelsContent.h"
#include "platform/log/Log.h"
#include "platform/services/SystemBrowser.h"
#include "platform/text/TextUtil.h"
#include "services/Localization.h"

namespace {
void Error(const std::string& name, size_t line, const std::string& message) {
    Log::Error(name + ":" + std::to_string(line) + ": " + message);
}

std::string Cell(const std::string& cell) { return Localization::CleanCell(cell); }
}  // namespace

int CheckTranslationTable(const std::string& text, const std::string& name,
                          const std::vector<SystemLanguage>& languages, int offset) {
    int errors = 0;
    std::vector<std::string> lines = Text::Split(text, '\n');
    // A table saved with a final line feed ends in one empty piece, which is fine.
    if (!lines.empty() && Cell(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) {
        Error(name, 1, "the translation table is empty");
        return 1;
    }
    std::vector<std::string> header = Text::Split(lines[0], ',');
    // `offset` columns come before the languages: with an offset of 1 and three languages, 4
    // columns are expected.
    size_t columns = static_cast<size_t>(offset) + languages.size();
    if (header.size() != columns) {
        Error(name, 1,
              "the header has " + std::to_string(header.size()) + " columns, expected " +
                  std::to_string(columns));
        ++errors;
    }
    // The second bound keeps a short header from being read past its end, so the columns it does
    // have are still checked. Codes are compared without regard to case.
    for (size_t k = 0; k < languages.size() && offset + k < header.size(); ++k) {
        std::string code = Text::ToLower(Cell(header[offset + k]));
        std::string expected = Text::ToLower(SystemLanguageCode(languages[k]));
        if (code != expected) {
            Error(name, 1,
                  "column " + std::to_string(offset + k + 1) + " is \"" + code + "\", expected \"" +
                      expected + "\"");
            ++errors;
        }
    }
    std::set<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = Text::Split(lines[i], ',');
        // Tested before the cell count, which would otherwise report a blank line as having too
        // few cells.
        if (cells.size() == 1 && Cell(cells[0]).empty()) {
            Error(name, i + 1, "blank line: the lines after it would not be loaded");
            ++errors;
            continue;
        }
        // A row of the wrong width is skipped, because the checks below index its cells by column.
        // A plain comma inside a text splits it in two and ends up here.
        if (cells.size() != columns) {
            Error(name, i + 1,
                  std::to_string(cells.size()) + " cells, expected " + std::to_string(columns) +
                      " (write a comma inside a text as &#44;)");
            ++errors;
            continue;
        }
        // Starts one past `offset`, since the first language's cell is also the key and is checked
        // below.
        for (size_t c = static_cast<size_t>(offset) + 1; c < cells.size(); ++c)
            if (Cell(cells[c]).empty()) {
                Error(name, i + 1,
                      "no " + SystemLanguageCode(languages[c - offset]) + " text for \"" +
                          Cell(cells[offset]) + "\"");
                ++errors;
            }
        // Keys are lower-cased first, so "Play" and "play" count as the same key.
        std::string key = Text::ToLower(Cell(cells[offset]));
        if (key.empty()) {
            Error(name, i + 1, "empty key");
            ++errors;
        } else if (!keys.insert(key).second) {
            Error(name, i + 1, "the key \"" + Cell(cells[offset]) + "\" is listed twice");
            ++errors;
        }
    }
    return errors;
}

std::string ReadPrivacyPolicy(const std::string& assetsDir, int& errors) {
    // A file that can't be loaded counts as one error.
    std::optional<ContentFile> file = ContentFile::Load(assetsDir + "/services.txt");
    if (!file) {
        ++errors;
        return {};
    }
    return ReadPrivacyPolicy(*file, errors);
}

std::string ReadPrivacyPolicy(const ContentFile& file, int& errors) {
    // The first privacyPolicy word decides the result: a refused address ends the search too, and
    // later ones are not tried. Other words, with or without '=', are passed over.
    for (const ContentFile::Line& line : file.lines())
        for (const std::string& word : line.words) {
            std::string key, value;
            if (!ContentFile::SplitKeyValue(word, key, value) || key != "privacyPolicy") continue;
            std::string reason;
            if (!SystemBrowser::IsSafeAddress(value, &reason)) {
                file.Error(line, "privacyPolicy \"" + value + "\": " + reason);
                ++errors;
                return {};
            }
            return value;
        }
    // Reached only when no word in the file sets privacyPolicy.
    Log::Error(file.name() + ": no privacyPolicy; the privacy button has nothing to open");
    ++errors;
    return {};
}
