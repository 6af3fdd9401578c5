/*
 * Forwards to Localization::Translate, so a key without a translation comes back unchanged.
 */
#include "services/L10n.h"

#include "services/Localization.h"

std::string L10n::T(const std::string& key) { return Localization::Translate(key); }
