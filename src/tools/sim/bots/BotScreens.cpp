#include "tools/sim/bots/BotScreens.h"

#include <cmath>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/BonusLevel.h"
#include "economy/FactorUp.h"
#include "economy/Fever.h"
#include "economy/PowerUp.h"
#include "economy/Shop.h"
#include "level/Level.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/Slider.h"
#include "runner/Control.h"
#include "runner/Finish.h"
#include "screens/BonusState.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/FinishState.h"
#include "screens/MenuState.h"
#include "screens/Motion.h"
#include "screens/MysteryState.h"
#include "screens/SkinState.h"
#include "screens/UnlockState.h"
#include "services/Rate.h"
#include "services/Settings.h"
#include "tools/sim/bots/BotFinger.h"
#include "tools/sim/bots/BotRandom.h"
#include "tools/sim/bots/BotSteer.h"

namespace {
constexpr double kReaction = 0.35;    // from a screen showing to the first press on it
constexpr double kBetween = 0.3;      // between two presses
constexpr double kTryEvery = 0.08;    // how often an unpressable control is looked at again
constexpr double kAdWait = 2.3;       // an offer whose ad did not pay out works again after 2 s
constexpr double kConsentWait = 1.0;  // the dialog usually answers itself before this
constexpr double kStepWait = 5.0;     // a shop step that does not happen by then is given up
constexpr int kPaidRevives = 2;       // per attempt
constexpr int kFailsBeforeAdUpgrade = 2;

bool Up(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Working(const Behaviour* b) { return Up(b) && b->enabled(); }
bool Shown(const Component* c) { return c && Motion::Shown(c->transform()); }

Vector2 Centre() {
    return {0.5f * static_cast<float>(Input::screenWidth()),
            0.45f * static_cast<float>(Input::screenHeight())};
}

// The first locked product a shop sells for money, not yet found unbuyable.
const Product* Buyable(const Shop* shop, const std::set<std::string>& unbuyable) {
    if (!shop) return nullptr;
    for (size_t i = 0; i < shop->products.size(); ++i) {
        const Product* p = shop->product(i);
        if (p && !p->unlocked() && !p->onlyRV && !p->isProgress() && !unbuyable.count(p->id))
            return p;
    }
    return nullptr;
}
}  // namespace

BotScreens::BotScreens(BotFinger& finger, BotRandom& random, const BotSteer& steer, BotSpend spend,
                       bool skilled)
    : finger_(finger), random_(random), steer_(steer), spend_(spend), skilled_(skilled) {}

void BotScreens::Entered(GameState state, double now) {
    if (state == GameState::Run && state_ == GameState::Menu) revives_ = 0;
    if (state == GameState::Fail) ++levelFails_;
    if (state == GameState::Complete) levelFails_ = 0;
    if (state == GameState::Menu) adAsked_ = false;
    state_ = state;
    visit_ = Visit();
    visit_.since = now;
    // An unskilled player stops a meter somewhere within its first sweeps.
    visit_.delay = random_.Range(0.2f, 1.6f);
    nextTap_ = now + kReaction;
}

bool BotScreens::Ready(double now) const {
    return now >= visit_.since + kReaction && now >= nextTry_ && now >= visit_.lastPress + kBetween;
}

bool BotScreens::TryPress(const std::string& path, double now) {
    nextTry_ = now + kTryEvery;
    if (!finger_.Press(path)) return false;
    visit_.lastPress = now;
    return true;
}

void BotScreens::Act(Game& game, double now) {
    if (finger_.busy()) return;
    if (Panels(game, now)) return;
    switch (game.state) {
        case GameState::Menu:
            Menu(game, now);
            break;
        case GameState::Fail:
            Fail(game, now);
            break;
        case GameState::Finish:
        case GameState::Build:
            Finish(game, now);
            break;
        case GameState::Bonus:
            Meter(game, now);
            break;
        case GameState::Complete:
            Complete(game, now);
            break;
        case GameState::Mystery:
            Offer(game.mystery, "MysteryState/open", "MysteryState/no", now);
            break;
        case GameState::Unlock:
            Offer(game.unlock, "UnlockState/open", "UnlockState/no", now);
            break;
        case GameState::Skin:
            Offer(game.skin, "SkinState/get", nullptr, now);
            break;
        case GameState::Run:
            break;
    }
}

bool BotScreens::Panels(Game& game, double now) {
    // The consent card has no control in the interface; its decline button is the service's.
    if (ConsentService* consent = ConsentService::current(); consent && consent->dialogOpen()) {
        if (consentSince_ < 0.0) consentSince_ = now;
        if (now - consentSince_ >= kConsentWait) consent->AnswerDialog(false);
        return true;
    }
    consentSince_ = -1.0;
    // A full-screen ad covers everything until it closes; a player closes one that waits.
    if (AdService* ads = AdService::current()) {
        AdCard card = ads->card();
        if (card.visible) {
            if (card.canClose && now >= nextTry_) ads->CloseCard();
            nextTry_ = now + kReaction;
            return true;
        }
    }
    if (Up(game.rate)) {
        if (Ready(now)) TryPress("Rate/later", now);
        return true;
    }
    if (Up(game.settings)) {
        if (Ready(now)) TryPress("Settings/close", now);
        return true;
    }
    for (Shop* shop : {game.swords, game.skins}) {
        if (!Up(shop) || (shopStep_ != ShopStep::None && shop == shop_)) continue;
        if (Ready(now)) TryPress(shop->gameObject()->name + "/close", now);
        return true;
    }
    return false;
}

void BotScreens::Menu(Game& game, double now) {
    MenuState* menu = game.menu;
    if (!menu) return;
    if (shopStep_ != ShopStep::None) {
        Shopping(game, now);
        return;
    }
    if (Up(menu->bonusLevel)) {
        Offer(menu->bonusLevel, "BonusLevel/run", "BonusLevel/next", now);
        return;
    }
    // A tutorial's dim or a purchase under way.
    if (!Control::active() || !Up(menu)) return;
    if (Buy(game, now)) return;
    if (finger_.held()) {
        // The touch did not start the run (it landed on a control): lift and try again.
        if (now - visit_.lastPress > 0.5) finger_.Up();
        return;
    }
    if (!menu->enabled() || !Ready(now)) return;
    finger_.Down(steer_.StartPoint(game));
    visit_.lastPress = now;
}

bool BotScreens::Buy(Game& game, double now) {
    MenuState* menu = game.menu;
    if (!Ready(now)) return false;
    Fever* fever = menu->fever;
    bool feverOffered = Working(fever) && Shown(fever) && !Fever::unlocked();
    if (feverOffered && Fever::free()) return TryPress("MenuState/fever", now);
    if (spend_ == BotSpend::None) return AskAdUpgrade(game, now);

    const ConfigData& config = Config::data();
    int64_t money = Data::money();
    auto affordable = [money](const UpgradeButton* b, int value, int maximum) {
        return Working(b) && Shown(b) && value < maximum && money >= b->price();
    };
    bool power = affordable(menu->powerUp, Data::power(), config.powerMax);
    bool factor = affordable(menu->factorUp, Data::factor(), config.factorMax);
    if (power && factor) {
        // The one whose bar is emptier, as the buttons show it: buying the cheaper one first
        // would fill the factor long before the power, which the later roads need.
        auto share = [](int value, int start, int maximum) {
            // In double: a stored value may be anything, and the difference must not wrap.
            return maximum > start ? (double(value) - start) / (double(maximum) - start) : 1.0;
        };
        power =
            share(Data::power(), 1, config.powerMax) <= share(Data::factor(), 20, config.factorMax);
        factor = !power;
    }
    if (power) return TryPress("MenuState/powerUp", now);
    if (factor) return TryPress("MenuState/factorUp", now);
    if (feverOffered && money >= config.feverCost) return TryPress("MenuState/fever", now);
    if (spend_ == BotSpend::All && money >= config.swordCost && StartShopping(game)) return true;
    return AskAdUpgrade(game, now);
}

bool BotScreens::AskAdUpgrade(Game& game, double now) {
    // Money lost with every failed run: without a stronger blade the same wall stops it again.
    const UpgradeButton* button = game.menu->powerUp;
    if (adAsked_ || levelFails_ < kFailsBeforeAdUpgrade || !Working(button) || !Shown(button) ||
        Data::power() >= Config::data().powerMax || Data::money() >= button->price())
        return false;
    if (!TryPress("MenuState/powerUp", now)) return false;
    adAsked_ = true;
    return true;
}

bool BotScreens::StartShopping(Game& game) {
    struct Door {
        Shop* shop;
        const char* button;
    };
    for (Door door :
         {Door{game.swords, "Info/swordShop"}, Door{game.skins, "Info/characterShop"}}) {
        const Product* product = Buyable(door.shop, unbuyable_);
        if (!product || !BotFinger::CanPress(door.button)) continue;
        shop_ = door.shop;
        shopName_ = door.shop->gameObject()->name;
        productId_ = product->id;
        shopStep_ = ShopStep::Opening;
        stepSince_ = visit_.since;
        finger_.Press(door.button);
        return true;
    }
    return false;
}

void BotScreens::Shopping(Game& game, double now) {
    if (!Ready(now)) return;
    const Product* product = nullptr;
    for (size_t i = 0; shop_ && i < shop_->products.size(); ++i)
        if (shop_->product(i) && shop_->product(i)->id == productId_) product = shop_->product(i);
    auto next = [&](ShopStep step) {
        shopStep_ = step;
        stepSince_ = now;
    };
    if (shopStep_ != ShopStep::Closing && now - stepSince_ > kStepWait) {
        unbuyable_.insert(productId_);
        next(ShopStep::Closing);
    }
    switch (shopStep_) {
        case ShopStep::Opening:
            if (Working(shop_)) next(ShopStep::Choosing);
            break;
        case ShopStep::Choosing:
            if (TryPress(shopName_ + "/" + productId_, now)) next(ShopStep::Buying);
            break;
        case ShopStep::Buying:
            if (product && product->unlocked())
                next(ShopStep::Closing);
            else if (Working(shop_))
                TryPress(shopName_ + "/" + productId_ + "/unlock", now);
            break;
        case ShopStep::Closing:
            // The close rebuilds the menu with the product in hand.
            if (!Up(shop_) || TryPress(shopName_ + "/close", now)) shopStep_ = ShopStep::None;
            break;
        case ShopStep::None:
            break;
    }
    (void)game;
}

void BotScreens::Fail(Game& game, double now) {
    finger_.Up();
    if (!Working(game.fail) || !Ready(now)) return;
    bool free = Data::GetBool("FreeRevive", true);
    if (visit_.accepts == 0 && (free || revives_ < kPaidRevives)) {
        if (TryPress("FailState/revive", now)) {
            ++visit_.accepts;
            ++revives_;
        }
        return;
    }
    if (visit_.accepts == 0 || now - visit_.lastPress >= kAdWait) TryPress("FailState/no", now);
}

void BotScreens::Finish(Game& game, double now) {
    finger_.Up();
    const Level* level = game.level.get();
    bool slice = level && level->finish && level->finish->type == FinishType::Slice;
    if (!slice || !Working(game.finish) || now < nextTap_) return;
    // About seven taps a second, as a quick thumb manages.
    finger_.Tap(Centre());
    nextTap_ = now + random_.Range(0.11f, 0.17f);
}

void BotScreens::Meter(Game& game, double now) {
    finger_.Up();
    BonusState* meter = game.bonus;
    if (visit_.tapped || !Working(meter) || !meter->power) return;
    // The tap is read in the next frame, before the pointer moves again: the value seen now is
    // the value taken.
    float value = meter->power->value();
    bool go = skilled_ ? std::fabs(value - 0.5f) < 0.05f : now >= visit_.since + visit_.delay;
    if (!go) return;
    finger_.Tap(Centre());
    visit_.tapped = true;
}

void BotScreens::Complete(Game& game, double now) {
    CompleteState* complete = game.complete;
    if (!Working(complete) || !complete->adBonus) return;
    if (visit_.accepts == 0) {
        float value = complete->adBonus->value();
        bool go = skilled_ ? CompleteState::MultiplierPicked(value).multiplier == 4 &&
                                 std::fabs(value - 0.5f) < 0.08f
                           : now >= visit_.since + 2.0 + visit_.delay;
        // A timed press may not wait for the next look.
        if (go && finger_.Press("CompleteState/doubleButton")) {
            visit_.lastPress = now;
            ++visit_.accepts;
        }
        return;
    }
    if (Ready(now) && now - visit_.lastPress >= kAdWait) TryPress("CompleteState/next", now);
}

void BotScreens::Offer(const Behaviour* gate, const char* accept, const char* decline, double now) {
    if (!Working(gate) || !Ready(now)) return;
    if (visit_.accepts == 0) {
        if (TryPress(accept, now)) ++visit_.accepts;
        return;
    }
    if (decline && now - visit_.lastPress >= kAdWait) TryPress(decline, now);
}
