#pragma once
#include <string>

// Keyboard keys the game reads. Backends translate their own codes to these; anything else is
// `Other` and never reported as down.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,  // top row
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab,
    Other,
    Count
};
// clang-format on

// 'a'..'z' (either case), '0'..'9' (top row), ' ', '\n', '\t'; Key::None for anything else.
Key KeyFromChar(char c);
// "A", "Alpha8", "Space", ...
std::string KeyName(Key key);
// The inverse of KeyName, also accepting a single letter or digit; Key::None when unknown.
Key KeyFromName(const std::string& name);
