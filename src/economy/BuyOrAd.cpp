/*
 * Carries a purchase from the press to its end. Buy takes the touches and disables the owner, then
 * starts the ad, starts the money flight, or calls earned at once when there is no top bar. The
 * landed and earned callbacks must finish with Done, or the owner stays disabled and keeps the
 * touches.
 */
#include "economy/BuyOrAd.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "screens/MenuState.h"

void BuyOrAd::ShowPrice(Label* costLabel, Image* adIcon, int price) {
    // Buy draws the same line: at a price of 500, a balance of 500 pays with money and 499 leads
    // to the ad.
    bool affordable = Data::money() >= price;
    costLabel->text = "$" + Text::N0(price, Config::data().culture);
    costLabel->gameObject()->SetActive(affordable);
    adIcon->gameObject()->SetActive(!affordable);
}

void BuyOrAd::ShowText(Label* costLabel, Image* adIcon, const std::string& text) {
    costLabel->text = text;
    costLabel->gameObject()->SetActive(true);
    adIcon->gameObject()->SetActive(false);
}

void BuyOrAd::Buy(Behaviour& owner, Purchase purchase) {
    TouchOwners::Take(&owner, purchase.placement);
    owner.setEnabled(false);
    if (Data::money() < purchase.price) {
        // An ad that ends without its reward leaves the button usable again.
        ticket_.Show(purchase.placement, std::move(purchase.earned), [&owner] {
            owner.setEnabled(true);
            TouchOwners::Release(&owner);
        });
        return;
    }
    Game* game = Game::active();
    if (!game || !game->info) {
        purchase.earned();
        return;
    }
    purchase.paid();
    game->info->RemoveMoney(purchase.item, purchase.price, purchase.costLabel,
                            std::move(purchase.landed));
}

void BuyOrAd::Done(Behaviour& owner) {
    Game* game = Game::active();
    if (game) game->menu->MoneyChanged();
    TouchOwners::Release(&owner);
    owner.setEnabled(true);
}
