/*
 * Builds a row of figures for each played level by comparing the game's state and stored level
 * with what the previous call saw. State changes feed the open row as they happen: attempts,
 * fails, revives, then score and reward. Once the stored level differs from the row's, the
 * balances, unlocks and prices are read, the row is stored and Begin opens the next. Observe has
 * to run every frame, since a state entered and left between two calls is not counted.
 */
#include "tools/sim/bots/BotLedger.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/FactorUp.h"
#include "economy/PowerUp.h"
#include "economy/Shop.h"
#include "level/Level.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "screens/CompleteState.h"
#include "screens/MenuState.h"

namespace {
const char* FinishName(const Game& game) {
    const Level* level = game.level.get();
    if (!level || !level->finish) return "none";
    switch (level->finish->type) {
        case FinishType::Slice:
            return "slice";
        case FinishType::Throw:
            return "throw";
        case FinishType::Build:
            return "build";
    }
    return "none";
}

int Price(const UpgradeButton* button, int value, int maximum) {
    return button && value < maximum ? button->price() : -1;
}
}  // namespace

void BotLedger::Begin(Game& game, double seconds) {
    current_ = BotLevelRow();
    current_.level = Data::level();
    current_.bonus = game.level && game.level->isBonus;
    completed_ = false;
    since_ = seconds;
    started_ = true;
}

void BotLedger::Observe(Game& game, double seconds) {
    if (!started_) {
        Begin(game, seconds);
        // Taking the present state as the baseline means the first frame sees no transition, so a
        // run already under way adds no attempt.
        state_ = game.state;
    }
    GameState now = game.state;
    if (now != state_) {
        if (now == GameState::Run && state_ == GameState::Menu) {
            ++current_.attempts;
            if (Data::power() >= Config::data().powerMax) ++current_.maxPowerAttempts;
        }
        if (now == GameState::Run && state_ == GameState::Fail) ++current_.revives;
        if (now == GameState::Fail) ++current_.fails;
        if (now == GameState::Complete) {
            if (const Player* player = game.player.get()) {
                current_.score = player->score;
                current_.factor = player->factor;
                current_.reward = player->reward();
            }
            current_.finish = FinishName(game);
            completed_ = true;
        }
        // Read on leaving the complete screen, while state_ still holds the previous state. A
        // reward of 100 paid as 400 gives 4; the check on the reward keeps the division from a
        // zero divisor.
        if (state_ == GameState::Complete && game.complete && current_.reward > 0)
            current_.multiplier = game.complete->reward() / current_.reward;
        state_ = now;
    }
    if (Data::level() == current_.level) return;

    // Game.Next has built the next level's menu: the row is complete.
    if (!completed_) current_.finish = "skipped";
    current_.money = Data::money();
    current_.powerLevel = Data::power();
    current_.factorLevel = Data::factor();
    current_.swords = game.swords ? game.swords->unlockedCount() : 0;
    current_.characters = game.skins ? game.skins->unlockedCount() : 0;
    for (const Shop* shop : {game.swords, game.skins}) {
        if (!shop) continue;
        for (size_t i = 0; i < shop->products.size(); ++i) {
            const Product* item = shop->product(i);
            // The insert succeeds only for an id not met before, so a product is listed in one row
            // only; those owned from the start fall into the first.
            if (item && item->unlocked() && unlocked_.insert(item->id).second)
                current_.unlocked.push_back(item->id);
        }
    }
    current_.seconds = seconds - since_;
    const ConfigData& config = Config::data();
    const MenuState* menu = game.menu;
    current_.powerPrice =
        Price(menu ? menu->powerUp : nullptr, current_.powerLevel, config.powerMax);
    current_.factorPrice =
        Price(menu ? menu->factorUp : nullptr, current_.factorLevel, config.factorMax);
    rows_.push_back(current_);
    Begin(game, seconds);
}

void BotLedger::GiveUp(double seconds) {
    if (givenUp_) return;
    givenUp_ = true;
    current_.finish = "unfinished";
    current_.money = Data::money();
    current_.powerLevel = Data::power();
    current_.factorLevel = Data::factor();
    current_.seconds = seconds - since_;
    // A few runs at the strongest blade, so one unlucky run is not taken for the level's fault.
    constexpr int kRunsToJudge = 3;
    // Revives do not count towards this, as only a start from the menu raises maxPowerAttempts.
    current_.impassable = current_.maxPowerAttempts >= kRunsToJudge;
}
