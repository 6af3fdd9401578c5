/*
 * Supplies the power-specific parts of an upgrade button: price, stored value, label text and the
 * effect on the sword in play. The base class reads and raises the value through these overrides,
 * and runs Apply only after the raised value is stored.
 */
#include "economy/PowerUp.h"

#include <cmath>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/text/Text.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "services/Effect.h"

int64_t PowerUp::PriceFor(int value) const {
    // In floating point first: a remote maximum far above the default must not overflow.
    double price = std::nearbyint(std::pow(2.0, double(value) - 1.0)) * Config::data().powerCost;
    // The clamp comes before the cast, because converting a double beyond the 64-bit range is
    // undefined. Value 1 costs `powerCost` itself, value 4 eight times that.
    if (price >= double(INT32_MAX)) return INT32_MAX;
    if (price <= double(INT32_MIN)) return INT32_MIN;
    return static_cast<int64_t>(price);
}

int PowerUp::value() const { return Data::power(); }

void PowerUp::setValue(int64_t v) { Data::setPower(v); }

int PowerUp::maximum() const { return Config::data().powerMax; }

std::string PowerUp::ValueText(int v) const { return Text::Format("{0}", v); }

void PowerUp::Apply() {
    Player* player = Game::activePlayer();
    if (!player) return;
    // A player without a sword still gets the effect.
    if (player->sword) player->sword->Growth(1, true);
    if (Effect* effect = Effect::active())
        effect->PowerUp(player->transform()->position() + Vector3{0.0f, 0.1f, 0.0f});
}
