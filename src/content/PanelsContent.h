#pragma once
#include <string>
#include <vector>

#include "services/SystemLanguage.h"

class ContentFile;
struct SceneContext;

// The settings panel, the rating prompt, the developer panel with its hidden opener, and last
// the translation of every label built so far.
void BuildPanels(SceneContext& context);
// The developer panel alone: its root (always active, for the keyboard), the hidden opener, the
// frame-rate readout and the panel of buttons.
void BuildCheats(SceneContext& context);

// The rating prompt is offered on these level indexes (from 0): once the player has won a handful
// of levels, then further apart; never on a bonus level (every fifth), whose offer has the screen.
inline const std::vector<int> kRateLevels = {7, 12, 25, 45};

// The columns of assets/translations.csv after the key column's language, in order.
inline const std::vector<SystemLanguage> kTableLanguages = {
    SystemLanguage::English,  SystemLanguage::Russian, SystemLanguage::German,
    SystemLanguage::French,   SystemLanguage::Spanish, SystemLanguage::Portuguese,
    SystemLanguage::Italian,  SystemLanguage::Turkish, SystemLanguage::Polish,
    SystemLanguage::Ukrainian};

// Reports, as content errors naming `name` and the line, what would make the table load short
// or wrong: a header whose language codes differ from `languages`, a line with another number
// of cells than the header (loading stops at a short line), a blank line before the end, an
// empty key or text, a repeated key. Returns the number of errors.
int CheckTranslationTable(const std::string& text, const std::string& name,
                          const std::vector<SystemLanguage>& languages, int offset = 1);

// The privacy-policy address from the services' settings file (`privacyPolicy=https://...`);
// empty, with a content error, when it is missing or not a safe https address.
std::string ReadPrivacyPolicy(const std::string& assetsDir, int& errors);
// The same from the file's text.
std::string ReadPrivacyPolicy(const ContentFile& file, int& errors);
