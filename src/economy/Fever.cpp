/*
 * Boosts the current player's sword and camera for one stored level. A press enters through
 * FeverMode, and both the free and the bought path finish in Fevered, which marks the level,
 * boosts, hides the button and ends the purchase. Use repeats the boost without particles or a new
 * mark.
 */
#include "economy/Fever.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "economy/BuyOrAd.h"
#include "economy/Wording.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"
#include "services/Effect.h"

// The mark lapses by comparison and needs no clearing: a stored 7 holds on level 7 and fails on
// level 8.
bool Fever::unlocked() { return feverLevel() == Data::level(); }

int Fever::feverLevel() { return Data::Get("FeverLevel", -1); }

bool Fever::free() { return Data::Get("FreeFever", 1) == 1; }

void Fever::Awake() {
    Check::Wired("Fever", "content/UpgradeContent.cpp",
                 {{"costLabel", costLabel}, {"adIcon", adIcon}});
}

void Fever::UpdateCost() {
    if (free())
        BuyOrAd::ShowText(costLabel, adIcon, Wording("free"));
    else
        BuyOrAd::ShowPrice(costLabel, adIcon, Config::data().feverCost);
}

void Fever::FeverMode() {
    if (!enabled()) return;
    Effect::Sound(&Effect::Click);
    if (free()) {
        // The free path bypasses Buy, so it takes the touches and sets the guard itself; Done,
        // called from Fevered, undoes both.
        TouchOwners::Take(this, "Fever");
        setEnabled(false);
        Data::Set("FreeFever", 0);
        Fevered();
        return;
    }
    purchase_.Buy(*this, {"Fever", "Fever", Config::data().feverCost, costLabel,
                          [] { Data::Set("FeverLevel", Data::level()); }, [this] { Fevered(); },
                          [this] { Fevered(); }});
}

void Fever::Fevered() {
    // Stored first: the camera keeps the fever look only while it is marked for this level.
    Data::Set("FeverLevel", Data::level());
    Boost(true);
    Hide();
    BuyOrAd::Done(*this);
}

void Fever::Use() { Boost(false); }

void Fever::Boost(bool particles) {
    Game* game = Game::active();
    if (!game) return;
    // Asked for before the once-per-player test below, so a repeated call renews the camera look
    // without growing the sword twice.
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
