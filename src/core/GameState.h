#pragma once
#include <optional>
#include <string>

enum class GameState { Menu, Run, Fail, Finish, Complete, Bonus, Mystery, Unlock, Skin, Build };

// "Menu", "Run", ... as the enumerators are spelled.
const char* GameStateName(GameState state);
// The inverse of GameStateName; empty for an unknown name.
std::optional<GameState> GameStateFromName(const std::string& name);
