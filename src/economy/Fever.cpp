#include "economy/Fever.h"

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
#include "runner/Sword.h"
#include "runner/View.h"
#include "screens/Info.h"
#include "screens/MenuState.h"
#include "services/Effect.h"

bool Fever::unlocked() { return feverLevel() == Data::level(); }

int Fever::feverLevel() { return Data::Get("FeverLevel", -1); }

bool Fever::free() { return Data::Get("FreeFever", 1) == 1; }

void Fever::UpdateCost() {
    if (free()) {
        if (costLabel) {
            costLabel->text = Wording("free");
            costLabel->gameObject()->SetActive(true);
        }
        if (adIcon) adIcon->gameObject()->SetActive(false);
        return;
    }
    int price = Config::data().feverCost;
    bool affordable = Data::money() >= price;
    if (costLabel) {
        costLabel->text = "$" + Text::N0(price, Config::data().culture);
        costLabel->gameObject()->SetActive(affordable);
    }
    if (adIcon) adIcon->gameObject()->SetActive(!affordable);
}

void Fever::FeverMode() {
    if (!enabled()) return;
    if (Effect* effect = Effect::active()) effect->Click();
    TouchOwners::Take(this, "Fever");
    setEnabled(false);
    if (free()) {
        Data::Set("FreeFever", 0);
        Fevered();
        return;
    }
    int price = Config::data().feverCost;
    if (Data::money() < price) {
        // An ad that ends without its reward leaves the button usable again.
        ticket_.Show(
            "Fever", [this] { Fevered(); },
            [this] {
                setEnabled(true);
                TouchOwners::Release(this);
            });
        return;
    }
    Game* game = Game::active();
    if (!game || !game->info) {
        Fevered();
        return;
    }
    // Paid and stored in one step; the flying price only shows it, so leaving the game during
    // the flight loses nothing.
    Data::Set("FeverLevel", Data::level());
    game->info->RemoveMoney("Fever", price, costLabel, [this] { Fevered(); });
}

void Fever::Fevered() {
    // Stored first: the camera keeps the fever look only while it is marked for this level.
    Data::Set("FeverLevel", Data::level());
    Boost(true);
    Hide();
    Game* game = Game::active();
    if (game && game->menu) game->menu->MoneyChanged();
    TouchOwners::Release(this);
    setEnabled(true);
}

void Fever::Use() { Boost(false); }

void Fever::Boost(bool particles) {
    Game* game = Game::active();
    if (!game) return;
    if (game->view) game->view->ShowFever();
    Player* player = game->player.get();
    // Once per player: a tutorial's follow-up or a level rebuilt during the price's flight
    // finds the boost already given.
    if (!player || boosted_ == player) return;
    boosted_.Reset(player);
    if (Effect* effect = Effect::active(); effect && particles)
        effect->PowerUp(player->transform()->position() + Vector3::up() * 0.1f);
    if (player->sword) player->sword->Growth(swordBonus, true);
}

void Fever::Hide() { gameObject()->SetActive(false); }
