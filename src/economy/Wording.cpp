/*
 * Compares translation and key in lower case to decide which one to return.
 */
#include "economy/Wording.h"

#include "platform/text/Text.h"
#include "services/L10n.h"

std::string Wording(const std::string& key) {
    std::string text = L10n::T(key);
    return Text::ToLower(text) == Text::ToLower(key) ? key : text;
}
