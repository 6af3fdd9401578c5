#include "economy/UpgradeButton.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "economy/BuyOrAd.h"
#include "economy/Wording.h"
#include "platform/log/Check.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "screens/Motion.h"
#include "services/Effect.h"

int UpgradeButton::price() const { return Data::Clamp32(PriceFor(value())); }

// The bar's share of the way from start to maximum: with a start of 1 and a maximum of 11, a value
// of 6 gives 5/10, or half.
float UpgradeButton::Fill(int v) const {
    // The tuning keeps the maximum off the start value; a bar with no span shows full.
    // In 64 bits: stored and remote values may lie anywhere in the 32-bit range.
    int64_t span = int64_t(maximum()) - start();
    if (span == 0) return 1.0f;
    return static_cast<float>(int64_t(v) - start()) / static_cast<float>(span);
}

void UpgradeButton::Awake() {
    // The placement is the class name: PowerUp, FactorUp.
    Check::Wired(placement(), "content/UpgradeContent.cpp",
                 {{"costLabel", costLabel},
                  {"progressBar", progressBar},
                  {"adIcon", adIcon},
                  {"valueLabel", valueLabel()}});
}

void UpgradeButton::UpdateCost() {
    int v = value();
    valueLabel()->text = ValueText(v);
    if (v == maximum())
        BuyOrAd::ShowText(costLabel, adIcon, Wording("MAX"));
    else
        BuyOrAd::ShowPrice(costLabel, adIcon, price());
    progressBar->setFillAmount(Fill(v));
}

void UpgradeButton::Upgrade() {
    if (!enabled()) return;
    Effect::Sound(&Effect::Click);
    Motion::Bump(transform(), 0.1f);
    if (value() == maximum()) return;

    Handle<Player> boughtFor(Game::activePlayer());
    purchase_.Buy(
        *this, {placement(), item(), price(), costLabel, [this] { setValue(int64_t(value()) + 1); },
                [this, boughtFor] { Landed(boughtFor); }, [this] { Upgraded(); }});
}

void UpgradeButton::Upgraded() {
    setValue(int64_t(value()) + 1);
    Landed(Handle<Player>(Game::activePlayer()));
}

void UpgradeButton::Landed(const Handle<Player>& boughtFor) {
    // A level rebuilt meanwhile was built with the new value already.
    Game* game = Game::active();
    if (game && boughtFor.get() == game->player.get()) Apply();
    BuyOrAd::Done(*this);
}
