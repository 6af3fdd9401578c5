/*
 * Plays the game for the simulator from two calls around each frame step. BeforeFrame injects
 * input, by steering during a run and by working the screens otherwise. AfterFrame then lets the
 * ledger see the result, restarts the stuck clock when the state or level changes, and gives up
 * when that clock or the attempts run out. A failure text, once set, makes finished() true, and
 * BeforeFrame then does nothing more.
 */
#include "tools/sim/bots/Bot.h"

#include <cmath>
#include <vector>

#include "core/Data.h"
#include "core/Game.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UiPaths.h"

namespace {
BotSteer::Style StyleOf(const std::string& name) {
    if (name == "sweep") return BotSteer::Style::Sweep;
    if (name == "aim") return BotSteer::Style::Aim;
    return BotSteer::Style::Hold;
}

bool EndsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The controls a player could press right now, by path.
std::vector<std::string> Pressable() {
    std::vector<std::string> out;
    for (const auto& [path, node] : UiPaths::registered())
        if (node && UiPaths::CanPress(path)) out.push_back(path);
    return out;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}
}  // namespace

bool BotSettings::KnownName(const std::string& name) {
    return name == "idle" || name == "hold" || name == "sweep" || name == "aim";
}

bool BotSettings::ParseSpend(const std::string& text, BotSpend& out) {
    if (text == "none")
        out = BotSpend::None;
    else if (text == "upgrades")
        out = BotSpend::Upgrades;
    else if (text == "all")
        out = BotSpend::All;
    else
        return false;
    return true;
}

// Members are built in the order the class declares them, so screens_ has to stay declared after
// the finger, random source and steering it is given.
Bot::Bot(const BotSettings& settings)
    : settings_(settings),
      random_(settings.seed),
      steer_(StyleOf(settings.name)),
      screens_(finger_, random_, steer_, settings.spend, settings.name == "aim") {}

double Bot::Now() { return Time::unscaledTimeAsDouble; }

bool Bot::finished() const {
    return !failure_.empty() || (settings_.levels > 0 && levelsPlayed() >= settings_.levels);
}

void Bot::BeforeFrame() {
    Game* game = Game::active();
    if (!game || settings_.name == "idle" || finished()) return;
    finger_.Tick();
    double now = Now();
    if (game->state == GameState::Run) {
        if (!finger_.busy()) steer_.Run(*game, finger_, now, ledger_.current().fails);
    } else {
        screens_.Act(*game, now);
    }
}

void Bot::AfterFrame() {
    Game* game = Game::active();
    if (!game) return;
    double now = Now();
    // Observed first, so that the attempts checked below take this frame into account.
    ledger_.Observe(*game, now);
    // state_ starts as Menu, so without seen_ a game that opens in the menu would not be announced
    // to screens_.
    bool entered = !seen_ || game->state != state_;
    if (entered) {
        state_ = game->state;
        screens_.Entered(state_, now);
    }
    if (entered || Data::level() != level_) {
        seen_ = true;
        level_ = Data::level();
        since_ = now;
        nudged_ = false;
    }
    if (now - since_ > settings_.stuckSeconds) Stuck(*game, now);
    const BotLevelRow& row = ledger_.current();
    // With maxAttempts at 30, a count of 30 is still allowed and 31 ends it. Testing for an empty
    // failure_ lets GiveUp run only once.
    if (failure_.empty() && row.attempts > settings_.maxAttempts) {
        ledger_.GiveUp(now);
        failure_ = "bot '" + settings_.name + "' did not complete level " +
                   std::to_string(int64_t(row.level) + 1) + " in " +
                   std::to_string(settings_.maxAttempts) + " attempts (" +
                   std::to_string(row.fails) + " fails" +
                   (row.impassable ? ", at the maximum power: judged impassable" : "") +
                   "); stopping";
    }
}

// Allows one way out per state and level: presses the first control that declines or moves on, and
// restarts the clock. With 60 seconds allowed, the press comes just after 60 and the failure just
// after 120 if nothing changes; with no such control the failure comes at once.
void Bot::Stuck(Game& game, double now) {
    std::vector<std::string> pressable = Pressable();
    std::string where = "bot '" + settings_.name + "' stuck in " + GameStateName(game.state) +
                        " for " + std::to_string(std::lround(now - since_)) + " s at level " +
                        std::to_string(int64_t(Data::level()) + 1) +
                        "; can be pressed: " + Join(pressable);
    if (!nudged_) {
        for (const std::string& path : pressable) {
            if (!EndsWith(path, "/no") && !EndsWith(path, "/next") && !EndsWith(path, "/close") &&
                !EndsWith(path, "/later"))
                continue;
            Log::Warning(where + "; moving on with " + path);
            finger_.Press(path);
            nudged_ = true;
            since_ = now;
            return;
        }
    }
    // since_ is not restarted here, so later frames can come back to this line; the first message
    // is kept.
    if (failure_.empty()) failure_ = where + "; stopping";
}
