#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameState.h"
#include "tools/sim/bots/BotFinger.h"
#include "tools/sim/bots/BotLedger.h"
#include "tools/sim/bots/BotRandom.h"
#include "tools/sim/bots/BotScreens.h"
#include "tools/sim/bots/BotSteer.h"

class Game;

struct BotSettings {
    std::string name;  // idle, hold, sweep or aim; empty: no bot
    int levels = 0;    // levels to play; 0: play until the frames run out
    BotSpend spend = BotSpend::Upgrades;
    uint32_t seed = 1;
    double stuckSeconds = 60.0;  // on one screen before the bot gives up
    int maxAttempts = 30;        // runs at one level before the bot gives up

    static bool KnownName(const std::string& name);
    // "none", "upgrades" or "all"; false for anything else.
    static bool ParseSpend(const std::string& text, BotSpend& out);
};

// A player for the simulator, acting only through the pointer (touches and presses of controls
// by path) and reading the game only to decide. `idle` never touches the screen; `hold` runs
// without swinging, `sweep` swings from side to side, `aim` steers for what the road offers and
// stops the finish's meters in their best zones. All but `idle` play the screens between runs
// alike (BotScreens).
//
//   Bot bot(settings);
//   while (!bot.finished()) { bot.BeforeFrame(); app.Step(dt); bot.AfterFrame(); }
//   if (!bot.failure().empty()) ...   // stuck on a screen, or a level it could not complete
class Bot {
public:
    explicit Bot(const BotSettings& settings);

    // Injects the input of the frame about to be stepped.
    void BeforeFrame();
    // Looks at what the frame did: state changes, the level rows, whether it is stuck.
    void AfterFrame();

    // The levels asked for are played, or the bot gave up.
    bool finished() const;
    const std::string& failure() const { return failure_; }
    const BotLedger& ledger() const { return ledger_; }
    int levelsPlayed() const { return static_cast<int>(ledger_.rows().size()); }

private:
    static double Now();
    void Stuck(Game& game, double now);

    BotSettings settings_;
    BotFinger finger_;
    BotRandom random_;
    BotSteer steer_;
    BotScreens screens_;
    BotLedger ledger_;
    GameState state_ = GameState::Menu;
    bool seen_ = false;
    double since_ = 0.0;  // in this state
    int level_ = -1;
    bool nudged_ = false;  // a decline was pressed to get out of this state
    std::string failure_;
};
