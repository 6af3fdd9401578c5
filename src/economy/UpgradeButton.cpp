#include "economy/UpgradeButton.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "economy/Wording.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "screens/MenuState.h"
#include "services/Ad.h"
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
        // Usable again after 2 s, whether or not the ad paid out.
        Sequence::Create(this).AppendInterval(2.0f).AppendCallback([this] {
            setEnabled(true);
            TouchOwners::Release(this);
        });
        if (Ad* ad = Ad::active()) ad->ShowRewarded(placement(), [this] { Upgraded(); });
        return;
    }
    Game* game = Game::active();
    if (game && game->info)
        game->info->RemoveMoney(item(), cost, costLabel, [this] { Upgraded(); });
    else
        Upgraded();
}

void UpgradeButton::Upgraded() {
    setValue(int64_t(value()) + 1);
    Apply();
    Game* game = Game::active();
    if (game && game->menu) game->menu->MoneyChanged();
    TouchOwners::Release(this);
    setEnabled(true);
}
