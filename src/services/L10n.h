#pragma once
#include <string>

// The short way for code to translate a text it writes: L10n::T("Level {0}").
class L10n {
public:
    static std::string T(const std::string& key);
};
