#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/GameState.h"

class Game;

// One level as a bot played it, from its menu to the next level's.
struct BotLevelRow {
    int level = 0;  // the stored index (the top bar shows one more)
    bool bonus = false;
    std::string finish;  // "slice", "throw", "build", or "skipped" for a bonus level passed up
    int attempts = 0;    // runs started from the menu
    int fails = 0;
    int revives = 0;
    int score = 0;
    int factor = 0;
    int reward = 0;      // before the multiplier
    int multiplier = 1;  // what the complete screen paid, over the reward
    int money = 0;       // the balance when the next level's menu is built
    int powerLevel = 0;
    int factorLevel = 0;
    int swords = 0;      // unlocked in the sword shop
    int characters = 0;  // unlocked in the character shop
    // The products (swords and characters) first seen unlocked at the row's end, by id.
    std::vector<std::string> unlocked;
    double seconds = 0.0;
    // The next upgrades' prices at that moment; -1 at the maximum.
    int powerPrice = -1;
    int factorPrice = -1;
    int maxPowerAttempts = 0;  // runs started with the power upgrade at its maximum
    // The bot gave up on this level after trying it at the maximum power: no row follows, and
    // the level is one the generator should not have made (or one the bot cannot yet play).
    bool impassable = false;
};

// Keeps the rows: watches the game's state after every frame and closes a row when the stored
// level moves on.
class BotLedger {
public:
    // After each frame; `seconds` is the play time so far.
    void Observe(Game& game, double seconds);

    const std::vector<BotLevelRow>& rows() const { return rows_; }
    const BotLevelRow& current() const { return current_; }
    // Closes the level being played as given up ("unfinished"), judging it impassable when its
    // last runs all started at the maximum power.
    void GiveUp(double seconds);
    // That row, once GiveUp was called.
    const BotLevelRow* givenUp() const { return givenUp_ ? &current_ : nullptr; }

private:
    void Begin(Game& game, double seconds);

    std::vector<BotLevelRow> rows_;
    BotLevelRow current_;
    bool started_ = false;
    bool completed_ = false;
    bool givenUp_ = false;
    GameState state_ = GameState::Menu;
    double since_ = 0.0;
    std::set<std::string> unlocked_;  // by the end of the rows so far
};
