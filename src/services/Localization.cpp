/*
 * Looks texts up in a map from lower-cased key to translation, which holds one language at a time.
 * Lookups go through instance(), which parses the table on first use, so a Translate call may come
 * before Awake. Labels use the text they hold as the key, and a key without a translation stays as
 * it is.
 */
#include "services/Localization.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextUtil.h"
#include "platform/ui/Label.h"

namespace {
SingleObject<Localization> g_instance;

void TranslateLabel(Label* label) {
    GameObject* owner = label->gameObject();
    if (owner->CompareTag("IgnoreTranslate")) return;
    if (owner->CompareTag("Money")) {
        // Without a "$" there is nothing to look up, so plain amounts cause no missing-translation
        // warning.
        if (label->text.find('$') != std::string::npos)
            label->text = Text::Replace(label->text, "$", Localization::Translate("$"));
        return;
    }
    // A label that starts empty is filled by code later; there is nothing to look up.
    if (label->text.empty()) return;
    label->text = Localization::Translate(label->text);
}
}  // namespace

// Quotes come from spreadsheet exports, carriage returns from tables saved on Windows.
std::string Localization::CleanCell(const std::string& cell) {
    std::string text = Text::Replace(cell, "&#44;", ",");
    constexpr const char* kStrip = "\"\r\n";
    size_t first = text.find_first_not_of(kStrip);
    // A cell of nothing but quotes and line ends has no first character to keep. Otherwise only
    // the ends are stripped, so quotes inside a text stay.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(kStrip);
    return text.substr(first, last - first + 1);
}

Localization* Localization::instance() {
    Localization* found = g_instance.get();
    if (found && !found->loaded_) found->Initialize();
    return found;
}

// The result is folded, so `languages` must list Chinese itself: an entry for one of its written
// forms would never match.
SystemLanguage Localization::language() const { return Fold(test ? testLanguage : systemLanguage); }

int Localization::column() const {
    auto at = std::find(languages.begin(), languages.end(), language());
    int k = at == languages.end() ? -1 : static_cast<int>(at - languages.begin());
    // With `offset` 1, the third listed language has k = 2 and reads column 3; an unlisted one has
    // k = -1, and max(0, 1) gives the key column.
    return std::max(offset + k, offset);
}

void Localization::Initialize() {
    words_.clear();
    // Set whatever the table holds, so an empty table is not parsed again at each lookup.
    loaded_ = true;
    if (offset < 0) {
        Log::Error("Localization: key column " + std::to_string(offset) + " is negative; using 0");
        offset = 0;
    }
    std::vector<std::string> lines = Text::Split(translation, '\n');
    int col = column();
    // Starts at 1 to skip the header line.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = Text::Split(lines[i], ',');
        // A short line ends the table: what follows it is not read.
        if (static_cast<int>(cells.size()) <= col) break;
        // Cells are cleaned after the split; decoding "&#44;" earlier would cut a text in two at
        // its own comma.
        for (std::string& cell : cells) cell = CleanCell(cell);
        // `col` is never below `offset`, so the length check above covers both indexes. A repeated
        // key keeps its last line.
        words_[Text::ToLower(cells[offset])] = cells[col];
    }
}

std::string Localization::Translate(const std::string& key) {
    if (Localization* localization = instance()) {
        auto found = localization->words_.find(Text::ToLower(key));
        // An empty cell counts as missing, so a half-filled table shows keys rather than blanks.
        if (found != localization->words_.end() && !found->second.empty()) return found->second;
    }
    Log::Warning("No translation: " + key);
    return key;
}

void Localization::TranslateLabels(GameObject* root) {
    if (!root) return;
    for (Label* label : root->GetComponentsInChildren<Label>(true)) TranslateLabel(label);
}

void Localization::Awake() {
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    for (Label* label : scene->FindObjectsOfType<Label>()) TranslateLabel(label);
}
