/*
 * Converts between locale codes and SystemLanguage through one table. Chinese is read apart from
 * the table, because its written form depends on the script or region after the base code. Fold
 * then merges the three forms for callers that need a single Chinese.
 */
#include "services/SystemLanguage.h"

#include "platform/text/TextUtil.h"

namespace {
struct Entry {
    SystemLanguage language;
    const char* code;
};
// Read in both directions. The two rows with a script serve only SystemLanguageCode, since a
// parsed base code never contains a hyphen.
constexpr Entry kCodes[] = {
    {SystemLanguage::English, "en"},
    {SystemLanguage::Russian, "ru"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Turkish, "tr"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Ukrainian, "uk"},
    {SystemLanguage::Dutch, "nl"},
    {SystemLanguage::Czech, "cs"},
    {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},
    {SystemLanguage::Chinese, "zh"},
    {SystemLanguage::ChineseSimplified, "zh-Hans"},
    {SystemLanguage::ChineseTraditional, "zh-Hant"},
};

// Which written form a Chinese locale means: an explicit script wins, else the region.
SystemLanguage ChineseFrom(const std::string& rest) {
    // `rest` arrives in lower case: "zh_TW" gives "tw", hence Traditional, and "zh-CN" gives "cn",
    // hence Simplified. The prefix test also accepts a script followed by a region, as in
    // "hant-hk".
    if (rest.empty()) return SystemLanguage::Chinese;
    if (Text::StartsWith(rest, "hant") || rest == "tw" || rest == "hk" || rest == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}
}  // namespace

SystemLanguage SystemLanguageFromCode(const std::string& code) {
    std::string lower = Text::ToLower(Text::Trim(code));
    size_t end = lower.find_first_of("-_.@");
    // For "pt_BR.UTF-8", `end` is 2, `base` is "pt" and `rest` is first "br.utf-8", then "br".
    // Without a separator `end` is npos, and substr takes the whole code.
    std::string base = lower.substr(0, end);
    std::string rest = end == std::string::npos ? "" : lower.substr(end + 1);
    rest = rest.substr(0, rest.find_first_of(".@"));
    // Must come before the table, whose plain "zh" row would match and lose the written form.
    if (base == "zh") return ChineseFrom(rest);
    for (const Entry& entry : kCodes)
        if (base == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

std::string SystemLanguageCode(SystemLanguage language) {
    for (const Entry& entry : kCodes)
        if (entry.language == language) return entry.code;
    return "";
}

SystemLanguage Fold(SystemLanguage language) {
    if (language == SystemLanguage::ChineseSimplified ||
        language == SystemLanguage::ChineseTraditional)
        return SystemLanguage::Chinese;
    return language;
}
