#pragma once
#include <string>

// A text the economy writes itself, in the player's language. The translation table folds case,
// so where it has nothing but a change of case ("free" against "FREE") the text keeps the
// spelling written here.
std::string Wording(const std::string& key);
