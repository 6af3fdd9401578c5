#include "economy/Icon.h"

#include "core/AdTicket.h"
#include "core/Config.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "economy/Wording.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "services/Analytics.h"
#include "services/Effect.h"

namespace {
void Punch(Transform* node) {
    Tween::Kill(node);
    node->setLocalScale(Vector3::one());
    Tween::PunchScale(node, Vector3::one() * 0.1f, 0.25f, 1, 1.0f);
}

void PlayClick() {
    if (Effect* effect = Effect::active()) effect->Click();
}
}  // namespace

void Icon::SetShown(Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

bool Icon::Shown(const Component* part) const { return part && part->gameObject()->activeSelf(); }

void Icon::SetProduct(Product* item) {
    shop = gameObject()->GetComponentInParent<Shop>();
    product = item;
    if (!item) return;
    if (image) image->sprite = item->image;
    SetShown(adIcon, item->onlyRV);
    SetShown(costLabel, !item->onlyRV);
}

void Icon::UpdateUnlock() {
    if (!product) return;
    bool unlocked = product->unlocked();
    if (product->isProgress()) {
        SetShown(adIcon, false);
        SetShown(costLabel, !unlocked);
        if (costLabel)
            costLabel->text =
                Text::Format(Wording("free on level {0}"), int64_t(product->level) + 1);
    } else if (product->onlyRV) {
        SetShown(adIcon, !unlocked);
        SetShown(costLabel, false);
    } else {
        SetShown(adIcon, false);
        SetShown(costLabel, !unlocked);
        if (costLabel) costLabel->text = "$" + Text::N0(product->cost(), Config::data().culture);
    }
    if (image) {
        image->gameObject()->SetActive(true);
        image->color = unlocked ? Color::white() : Color::black();
    }
    SetShown(unlock, false);
    if (selected) selected->setEnabled(false);
}

void Icon::Select() {
    if (!product || !shop) return;
    if (product->isProgress() && !product->unlocked() && Config::data().skinForRV == 0) {
        // Not to be had before its level: the hint shakes and nothing is selected.
        if (costLabel) Punch(costLabel->transform());
        if (Effect* effect = Effect::active()) effect->Denied();
        return;
    }
    if (!shop->TrySelect(this)) return;
    PlayClick();
    Punch(transform());
    if (product->unlocked()) {
        if (selected) selected->setEnabled(true);
        return;
    }
    // A second tap on a selected locked cell hides its button again.
    SetShown(unlock, !Shown(unlock));
    if (product->isProgress()) {
        SetShown(adIcon, true);
        SetShown(costLabel, false);
    }
}

void Icon::Unselect() {
    if (!product) return;
    if (product->unlocked()) {
        if (selected) selected->setEnabled(false);
        return;
    }
    SetShown(unlock, false);
    if (product->isProgress()) {
        SetShown(adIcon, false);
        SetShown(costLabel, true);
    }
}

void Icon::Unlock() {
    if (!shop || !product || !shop->enabled()) return;
    PlayClick();
    shop->setEnabled(false);
    if (product->onlyRV) {
        // An ad that ends without its reward leaves the shop usable again.
        Shop* owner = shop;
        ticket_.Show(
            shop->gameObject()->name, [this] { Unlocked(); }, [owner] { owner->setEnabled(true); });
        return;
    }
    Game* game = Game::active();
    Info* info = game ? game->info : nullptr;
    if (!info || !info->HasMoney(product->cost())) {
        shop->setEnabled(true);
        return;
    }
    // Paid and unlocked in one step; the flying price only shows it, so leaving the game during
    // the flight loses nothing.
    product->setUnlocked(true);
    info->RemoveMoney(shop->gameObject()->name, product->cost(), costLabel, [this] { Unlocked(); });
}

void Icon::Unlocked() {
    if (!shop || !product) return;
    shop->setEnabled(true);
    product->setUnlocked(true);
    shop->UpdateProgress();
    UpdateUnlock();
    Select();
    Analytics::Event(shop->gameObject()->name, product->onlyRV ? "RV" : "Money", 0);
}
