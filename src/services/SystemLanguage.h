#pragma once
#include <string>

// The device languages the translation table can be keyed by, as the platforms name them.
// Chinese comes in three forms; the translation treats them as one (see Fold).
enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    German,
    French,
    Spanish,
    Portuguese,
    Italian,
    Turkish,
    Polish,
    Ukrainian,
    Dutch,
    Czech,
    Romanian,
    Japanese,
    Korean,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
};

// From what a backend reports: a code with an optional region or script ("ru", "pt-BR",
// "zh_TW", "zh-Hans"), either case. Unknown for anything else.
SystemLanguage SystemLanguageFromCode(const std::string& code);
// "en", "ru", ... "zh", "zh-Hans", "zh-Hant"; "" for Unknown.
std::string SystemLanguageCode(SystemLanguage language);
// Every Chinese form becomes Chinese; other languages stay as they are.
SystemLanguage Fold(SystemLanguage language);
