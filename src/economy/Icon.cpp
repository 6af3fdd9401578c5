#include "economy/Icon.h"

#include "core/AdTicket.h"
#include "core/Config.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "economy/Wording.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "screens/Motion.h"
#include "services/Analytics.h"
#include "services/Effect.h"

void Icon::Awake() {
    // The price lies in a layer of its own, wired after the cell is made.
    Check::Wired("Icon", "content/EconomyContent.cpp",
                 {{"image", image},
                  {"unlock", unlock},
                  {"selected", selected},
                  {"costLabel", costLabel},
                  {"adIcon", adIcon}});
}

void Icon::SetProduct(Product* item) {
    shop = gameObject()->GetComponentInParent<Shop>();
    product = item;
    if (!item) return;
    image->sprite = item->image;
    Motion::SetShown(adIcon, item->onlyRV);
    Motion::SetShown(costLabel, !item->onlyRV);
}

void Icon::UpdateUnlock() {
    if (!product) return;
    bool unlocked = product->unlocked();
    if (product->isProgress()) {
        Motion::SetShown(adIcon, false);
        Motion::SetShown(costLabel, !unlocked);
        costLabel->text = Text::Format(Wording("free on level {0}"), int64_t(product->level) + 1);
    } else if (product->onlyRV) {
        Motion::SetShown(adIcon, !unlocked);
        Motion::SetShown(costLabel, false);
    } else {
        Motion::SetShown(adIcon, false);
        Motion::SetShown(costLabel, !unlocked);
        costLabel->text = "$" + Text::N0(product->cost(), Config::data().culture);
    }
    image->gameObject()->SetActive(true);
    image->color = unlocked ? Color::white() : Color::black();
    Motion::SetShown(unlock, false);
    selected->setEnabled(false);
}

void Icon::Select() {
    if (!product || !shop) return;
    if (product->isProgress() && !product->unlocked() && Config::data().skinForRV == 0) {
        // Not to be had before its level: the hint shakes and nothing is selected.
        Motion::Bump(costLabel->transform(), 0.1f);
        Effect::Sound(&Effect::Denied);
        return;
    }
    if (!shop->TrySelect(this)) return;
    Effect::Sound(&Effect::Click);
    Motion::Bump(transform(), 0.1f);
    if (product->unlocked()) {
        selected->setEnabled(true);
        return;
    }
    // A second tap on a selected locked cell hides its button again.
    Motion::SetShown(unlock, !unlock->gameObject()->activeSelf());
    if (product->isProgress()) {
        Motion::SetShown(adIcon, true);
        Motion::SetShown(costLabel, false);
    }
}

void Icon::Unselect() {
    if (!product) return;
    if (product->unlocked()) {
        selected->setEnabled(false);
        return;
    }
    Motion::SetShown(unlock, false);
    if (product->isProgress()) {
        Motion::SetShown(adIcon, false);
        Motion::SetShown(costLabel, true);
    }
}

void Icon::Unlock() {
    if (!shop || !product || !shop->enabled()) return;
    Effect::Sound(&Effect::Click);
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
    // The guard has to be lifted first, because TrySelect refuses a disabled shop and the Select
    // below would do nothing. The flag is stored next, since the progress, the refresh and Select
    // all read it.
    shop->setEnabled(true);
    product->setUnlocked(true);
    shop->UpdateProgress();
    UpdateUnlock();
    Select();
    Analytics::Event(shop->gameObject()->name, product->onlyRV ? "RV" : "Money", 0);
}
