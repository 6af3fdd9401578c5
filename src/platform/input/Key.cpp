/*
 * Converts between keys, characters and names by position: letters and digits are offsets into the
 * enum, and names come from a table in enum order. KeyFromName hands single letters and digits to
 * KeyFromChar and searches the table for the rest.
 */
#include "platform/input/Key.h"

#include <cctype>

namespace {
// Indexed by the enum value, so a new key needs its name at the same position; the assert below
// checks only the length.
const char* const kNames[] = {
    "None",   "A",      "B",      "C",      "D",         "E",      "F",      "G",
    "H",      "I",      "J",      "K",      "L",         "M",      "N",      "O",
    "P",      "Q",      "R",      "S",      "T",         "U",      "V",      "W",
    "X",      "Y",      "Z",      "Alpha0", "Alpha1",    "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",    "Left",   "Right",  "Up",
    "Down",   "Space",  "Enter",  "Escape", "Backspace", "Tab",    "Other",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

Key KeyFromChar(char c) {
    // std::isalpha is undefined for negative values, which a plain char can hold.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return static_cast<Key>(static_cast<int>(Key::A) + (std::toupper(u) - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
    switch (c) {
        case ' ':
            return Key::Space;
        case '\n':
        case '\r':
            return Key::Enter;
        case '\t':
            return Key::Tab;
        default:
            return Key::None;
    }
}

std::string KeyName(Key key) {
    size_t i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? kNames[i] : "None";
}

Key KeyFromName(const std::string& name) {
    // The table has no entry for a bare digit: "8" becomes Alpha8 here.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return KeyFromChar(name[0]);
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::None;
}
