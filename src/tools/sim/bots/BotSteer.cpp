#include "tools/sim/bots/BotSteer.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "platform/input/Input.h"
#include "runner/Player.h"
#include "tools/sim/bots/BotFinger.h"

namespace {
constexpr double kSweepSeconds = 1.0;  // one swing there and back
constexpr float kPi = 3.14159265f;
constexpr float kCautionPerFail = 0.2f;  // units of room around what is feared

float Width() { return static_cast<float>(std::max(Input::screenWidth(), 1)); }
// Half-way up: clear of the menu's buttons and the top bar.
float FingerY() { return 0.45f * static_cast<float>(std::max(Input::screenHeight(), 1)); }
}  // namespace

float BotSteer::FingerX(float look) {
    // The runner turns the swing by 8 * dx / width, so the whole swing spans width / 4.
    return 0.5f * Width() + std::clamp(look, -1.0f, 1.0f) * Width() / 8.0f;
}

Vector2 BotSteer::StartPoint(const Game& game) const {
    const Player* player = game.player.get();
    return {FingerX(player ? player->lookTarget() : 1.0f), FingerY()};
}

void BotSteer::Run(Game& game, BotFinger& finger, double seconds, int fails) {
    Player* player = game.player.get();
    if (!player) return;
    if (!finger.held()) {
        finger.Down(StartPoint(game));
        return;
    }
    float look = player->lookTarget();
    switch (style_) {
        case Style::Hold:
            return;
        case Style::Sweep: {
            if (started_ < 0.0) started_ = seconds;
            double phase = (seconds - started_) / kSweepSeconds;
            look = std::cos(2.0f * kPi * static_cast<float>(phase - std::floor(phase)));
            break;
        }
        case Style::Aim: {
            road_.Read(game.level.get());
            BotBlade blade;
            blade.caution = kCautionPerFail * static_cast<float>(std::min(fails, 4));
            if (road_.See(*player, blade, things_)) look = BotAim::Plan(blade, things_);
            break;
        }
    }
    // Moves by the difference between the swing asked for and the one the runner holds, so
    // the two never drift apart.
    Vector2 at = finger.position();
    at.x += (look - player->lookTarget()) * Width() / 8.0f;
    finger.MoveTo(at);
}
