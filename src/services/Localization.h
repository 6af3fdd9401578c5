#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "services/SystemLanguage.h"

class GameObject;

// Translates the game's texts by the device's language. The table is comma-separated text: a
// header line, then one line per text with the key (the text as written in the first language)
// in column `offset` and the text in `languages[k]` in column `offset` + k. A comma inside a
// text is written "&#44;".
//
// When it wakes, every label in the scene, shown or hidden, is translated: a label tagged
// "Money" only gets its "$" signs translated, one tagged "IgnoreTranslate" is left alone.
// Code asks through Translate (or L10n::T) for texts it writes itself.
class Localization : public Behaviour {
public:
    SABRE_COMPONENT(Localization, Behaviour);
    std::string translation;  // the table's text
    int offset = 1;           // the key column
    std::vector<SystemLanguage> languages;
    bool test = false;  // use testLanguage instead of the device's language
    SystemLanguage testLanguage = SystemLanguage::English;
    // What the platform reports for the device.
    SystemLanguage systemLanguage = SystemLanguage::English;

    // The scene's instance, its table loaded on first use; null when the scene has none.
    static Localization* instance();
    // The text for `key` in the chosen language, its case ignored; `key` itself, with the
    // warning "No translation: KEY", when the table has no text for it.
    static std::string Translate(const std::string& key);
    // Translates the labels under `root` (itself included) as the scene's are translated at
    // start; for labels copied from templates later.
    static void TranslateLabels(GameObject* root);

    // A table cell as read: "&#44;" becomes a comma, then double quotes, carriage returns and
    // line feeds are taken off both ends.
    static std::string CleanCell(const std::string& cell);

    // (Re)loads the table for the current language.
    void Initialize();
    // The language whose column is read: the test language or the device's, Chinese folded.
    SystemLanguage language() const;
    // The column read for `language()`: its column, or the key column when it is not listed.
    int column() const;
    const std::unordered_map<std::string, std::string>& words() const { return words_; }
    bool loaded() const { return loaded_; }

protected:
    void Awake() override;

private:
    std::unordered_map<std::string, std::string> words_;
    bool loaded_ = false;
};
