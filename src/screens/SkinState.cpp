/*
 * Offers the character tied to the coming level, then lets the game move on. Show either finds an
 * offer and plays the panel in, or goes straight to Game::Next. Get records the unlock and starts
 * the flight, whose landing calls Hide, and Hide also leaves through Game::Next. Each stage kills
 * the sequence in playing_ before building its own.
 */
#include "screens/SkinState.h"

#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/Info.h"
#include "screens/Motion.h"
#include "screens/RewardOffer.h"
#include "screens/Rewards.h"
#include "services/Effect.h"

namespace {
// A missing entry reads as 0, so it counts as locked.
bool StoredUnlocked(const Product& p) { return Data::Get(p.id, 0) == 1; }
}  // namespace

void SkinState::Awake() {
    Check::Wired("SkinState", "content/RewardScreensContent.cpp",
                 {{"panel", panel}, {"icon", icon}, {"get", get}});
    gameObject()->SetActive(false);
}

void SkinState::UnlockReached() {
    // Characters whose level has been reached are had, whether or not they were taken here.
    Shop* skins = Game::activeSkins();
    if (!skins) return;
    int level = Data::level();
    for (const Template& t : skins->products) {
        Product* p = t.prototype<Product>();
        // At level 5 this records the characters of level 5 and below; free ones get no entry, and
        // those already stored are not written again.
        if (p && p->level <= level && !p->isFree && !StoredUnlocked(*p)) Data::Set(p->id, 1);
    }
}

void SkinState::Show() {
    skin_.Reset();
    // Data::level is still the level just completed: the coming one is the next.
    int64_t coming = int64_t(Data::level()) + 1;
    if (Shop* skins = Game::activeSkins()) {
        for (const Template& t : skins->products) {
            Product* p = t.prototype<Product>();
            if (p && p->level == coming) {
                if (!p->isFree && !StoredUnlocked(*p)) skin_.Reset(p);
                // The first product of that level decides: if it is free or already had, the
                // search still ends and nothing is offered.
                break;
            }
        }
    }
    if (!skin_) {
        if (Game* game = Game::active()) game->Next();
        return;
    }
    offer_.Open();
    icon->gameObject()->SetActive(true);
    icon->sprite = Rewards::Sprite(skin_.get());
    Motion::SetScale(panel, 0.0f);
    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::Scale(panel, 1.0f, 0.5f))
        .Join(Tween::LocalMove(panel, Vector3::zero(), 0.5f));
    // Appended after the half-second entrance, so the offer is armed only once the panel has
    // grown.
    playing_.AppendCallback([this] { offer_.Arm(1.1f); });
}

void SkinState::Get() {
    // When Take refuses, nothing is stored and no flight starts.
    if (!offer_.Take()) return;
    get->setLocalScale(Vector3::one());
    Effect::Sound(&Effect::Money);
    if (Product* p = skin_.get()) {
        // Set before the flight, so the unlock does not depend on the animation finishing.
        Data::Set(p->id, 1);
        if (Shop* skins = Game::activeSkins()) skins->SetSelected(p);
    }
    FlyToShop();
}

void SkinState::FlyToShop() {
    Game* game = Game::active();
    Button* button = game ? game->info->characterShop : nullptr;
    playing_.Kill();
    playing_ = Sequence::Create(this);
    // The preview is back in its place once the flight has landed, and leaves with the panel.
    Rewards::AppendFlight(playing_, icon->transform(), button, [this] {
        icon->gameObject()->SetActive(true);
        Hide();
    });
}

void SkinState::Hide() {
    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::Scale(panel, 0.0f, 0.5f));
    playing_.AppendCallback([this] { offer_.Leave(&Game::Next); });
}

void SkinState::OnDisable() { offer_.Disabled(); }
