/*
 * Supplies the price, limits and stored value for the score-factor upgrade, and shows a purchase
 * in the current level at once.
 */
#include "economy/FactorUp.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "level/Level.h"
#include "platform/text/Text.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "services/Effect.h"

// At the starting value 20 the price is one factorCost, at 25 it is six. The product is taken in
// 64 bits, so large costs do not overflow.
int64_t FactorUp::PriceFor(int value) const {
    return int64_t(Config::data().factorCost) * (int64_t(value) - 19);
}

int FactorUp::value() const { return Data::factor(); }

void FactorUp::setValue(int64_t v) { Data::setFactor(v); }

int FactorUp::maximum() const { return Config::data().factorMax; }

std::string FactorUp::ValueText(int v) const { return Text::Format("X{0}", v); }

void FactorUp::Apply() {
    Game* game = Game::active();
    if (!game) return;
    Level* level = game->level.get();
    // A bonus level skips only the new count; the effect on the player still plays.
    if (level && !level->isBonus && level->finish) level->finish->SetFactorCount(Data::factor());
    Player* player = game->player.get();
    if (player)
        if (Effect* effect = Effect::active())
            effect->FactorUp(player->transform()->position() + Vector3{0.0f, 0.1f, 0.0f});
}
