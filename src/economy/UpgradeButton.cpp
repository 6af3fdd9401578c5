#include "economy/UpgradeButton.h"

#include "core/AdTicket.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "economy/Wording.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "screens/Info.h"
#include "screens/MenuState.h"
#include "services/Effect.h"

int UpgradeButton::price() const { return Data::Clamp32(PriceFor(value())); }

float UpgradeButton::Fill(int v) const {
    // The tuning keeps the maximum off the start value; a bar with no span shows full.
    // In 64 bits: stored and remote values may lie anywhere in the 32-bit range.
    int64_t span = int64_t(maximum()) - start();
    if (span == 0) return 1.0f;
    return static_cast<float>(int64_t(v) - start()) / static_cast<float>(span);
}

void UpgradeButton::UpdateCost() {
    int v = value();
    if (Label* label = valueLabel()) label->text = ValueText(v);
    if (v == maximum()) {
        if (costLabel) {
            costLabel->text = Wording("MAX");
            costLabel->gameObject()->SetActive(true);
        }
        if (adIcon) adIcon->gameObject()->SetActive(false);
    } else {
        int cost = price();
        bool affordable = Data::money() >= cost;
        if (costLabel) {
            costLabel->text = "$" + Text::N0(cost, Config::data().culture);
            costLabel->gameObject()->SetActive(affordable);
        }
        if (adIcon) adIcon->gameObject()->SetActive(!affordable);
    }
    if (progressBar) progressBar->setFillAmount(Fill(v));
}

void UpgradeButton::Upgrade() {
    if (!enabled()) return;
    if (Effect* effect = Effect::active()) effect->Click();
    Transform* node = transform();
    Tween::Kill(node);
    node->setLocalScale(Vector3::one());
    Tween::PunchScale(node, Vector3::one() * 0.1f, 0.25f, 1, 1.0f);
    if (value() == maximum()) return;

    TouchOwners::Take(this, placement());
    setEnabled(false);
    int cost = price();
    if (Data::money() < cost) {
        // An ad that ends without its reward leaves the button usable again.
        ticket_.Show(
            placement(), [this] { Upgraded(); },
            [this] {
                setEnabled(true);
                TouchOwners::Release(this);
            });
        return;
    }
    Game* game = Game::active();
    if (!game || !game->info) {
        Upgraded();
        return;
    }
    // Paid and raised in one step; the flying price only shows it, so leaving the game during
    // the flight loses nothing.
    setValue(int64_t(value()) + 1);
    Handle<Player> boughtFor(game->player.get());
    game->info->RemoveMoney(item(), cost, costLabel, [this, boughtFor] { Landed(boughtFor); });
}

void UpgradeButton::Upgraded() {
    setValue(int64_t(value()) + 1);
    Landed(Handle<Player>(Game::activePlayer()));
}

void UpgradeButton::Landed(const Handle<Player>& boughtFor) {
    // A level rebuilt meanwhile was built with the new value already.
    Game* game = Game::active();
    if (game && boughtFor.get() == game->player.get()) Apply();
    if (game && game->menu) game->menu->MoneyChanged();
    TouchOwners::Release(this);
    setEnabled(true);
}
