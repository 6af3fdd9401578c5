#pragma once
#include "FuzzSupport.h"
#include "content/PanelsContent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextUtil.h"
#include "services/Localization.h"

namespace Fuzz {

// Input: the key column, the device language, then the table's text. Loading never fails; and a
// table the content check passes loads every one of its lines, each key to its text in the
// device language's column.
inline int TranslationTarget(const uint8_t* data, size_t size) {
    Input in(data, size);
    int offset = in.Byte() % 3;
    uint8_t device = in.Byte();
    std::string text = in.Rest();
    World& world = World::Get();

    const std::vector<SystemLanguage>& languages = kTableLanguages;
    GameObject* object = NewObject("FuzzLocalization");
    object->SetActive(false);  // no label pass over the live scene
    Localization* table = object->AddComponent<Localization>();
    table->translation = text;
    table->offset = offset;
    table->languages = languages;
    // Past the listed languages: one the table lacks, read from the key column.
    table->systemLanguage = device % (languages.size() + 1) < languages.size()
                                ? languages[device % (languages.size() + 1)]
                                : SystemLanguage::Dutch;
    table->Initialize();

    int errors = CheckTranslationTable(text, "fuzz.csv", languages, offset);
    Check(errors >= 0, "a negative error count");
    if (errors == 0) {
        std::vector<std::string> lines = Text::Split(text, '\n');
        if (!lines.empty() && Localization::CleanCell(lines.back()).empty()) lines.pop_back();
        Check(table->words().size() + 1 == lines.size(), "a checked table loaded short");
        int column = table->column();
        for (size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> cells = Text::Split(lines[i], ',');
            auto found = table->words().find(
                Text::ToLower(Localization::CleanCell(cells[static_cast<size_t>(offset)])));
            Check(found != table->words().end() &&
                      found->second == Localization::CleanCell(cells[static_cast<size_t>(column)]),
                  "line " + std::to_string(i + 1) + " of a checked table is not loaded as written");
        }
    }
    // The device's own code comes from outside as well.
    for (const std::string& cell : Text::Split(text.substr(0, 64), ','))
        SystemLanguageCode(SystemLanguageFromCode(cell));
    DestroyImmediate(object);
    world.Sweep();
    return 0;
}

}  // namespace Fuzz
