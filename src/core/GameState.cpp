/*
 * Converts game states to text and back through one table, so both directions use the same
 * spelling.
 */
#include "core/GameState.h"

namespace {
// Indexed by the enumerator's value, so the entries must keep the order of GameState.
constexpr const char* kNames[] = {"Menu",  "Run",     "Fail",   "Finish", "Complete",
                                  "Bonus", "Mystery", "Unlock", "Skin",   "Build"};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
}  // namespace

const char* GameStateName(GameState state) {
    int index = static_cast<int>(state);
    return index >= 0 && index < kCount ? kNames[index] : "?";
}

std::optional<GameState> GameStateFromName(const std::string& name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<GameState>(i);
    return std::nullopt;
}
