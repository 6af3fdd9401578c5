/*
 * Keeps the top bar in step with the game state and moves money in and out of the saved balance.
 * The balance changes as soon as a payment is made; the flying label is only its picture. Each
 * flight gets an id and an entry in a map, and its landing looks the entry up, removes it and
 * finishes the display.
 */
#include "screens/Info.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "level/Level.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Motion.h"
#include "screens/MysteryState.h"
#include "services/Analytics.h"
#include "services/Effect.h"
#include "services/L10n.h"
#include "services/Settings.h"

namespace {
// A fresh label with the look and rectangle of `source`, under `parent`.
Label* CopyLabel(const Label& source, Transform* parent) {
    RectTransform* from = source.rectTransform();
    RectTransform* rect = RectTransform::Create(source.gameObject()->name + " copy", parent);
    if (from) {
        // With both anchors on one point the size delta is the full size, so the copy gets the
        // source's real size however the source is anchored.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setPivot(from->pivot());
        rect->setSizeDelta(from->size());
    }
    rect->transform()->setLocalScale(source.transform()->localScale());
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->text = source.text;
    label->fontSize = source.fontSize;
    label->alignment = source.alignment;
    label->bold = source.bold;
    label->wrap = source.wrap;
    label->lineSpacing = source.lineSpacing;
    label->color = source.color;
    label->raycastTarget = false;
    return label;
}
}  // namespace

void Info::Awake() {
    Check::Wired("Info", "content/TopBarContent.cpp",
                 {{"level", level},
                  {"money", money},
                  {"settings", settings},
                  {"mystery", mystery},
                  {"mysteryProgress", mysteryProgress},
                  {"swordShop", swordShop},
                  {"characterShop", characterShop}});
    UpdateMoney();
}

void Info::UpdateState() {
    Game* game = Game::active();
    if (!game) return;
    switch (game->state) {
        case GameState::Menu:
        case GameState::Mystery: {
            Motion::SetShown(money, true);
            // Data::level() counts from 0, so the button stays away on the level shown as "Level
            // 1".
            Motion::SetShown(mystery, Data::level() >= 1 && Config::data().showUnlock == 0);
            if (game->mystery) mysteryProgress->setFillAmount(game->mystery->value());
            break;
        }
        case GameState::Run:
            Motion::SetShown(money, false);
            Motion::SetShown(swordShop, false);
            Motion::SetShown(characterShop, false);
            Motion::SetShown(mystery, false);
            break;
        case GameState::Skin:
            Motion::SetShown(mystery, false);
            break;
        case GameState::Complete:
            Motion::SetShown(money, true);
            break;
        // In the remaining states the bar keeps what the state before left shown.
        default:
            break;
    }
    bool shown = !game->creative;
    // Comes after the switch so that creative mode overrides what the Menu and Complete cases have
    // just shown.
    if (!shown) {
        Motion::SetShown(money, false);
        Motion::SetShown(swordShop, false);
        Motion::SetShown(characterShop, false);
        Motion::SetShown(mystery, false);
    }
    // The shop buttons are the menu's to show.
    Motion::SetShown(level, shown);
    Motion::SetShown(settings, shown);
}

void Info::UpdateLevel() {
    Game* game = Game::active();
    bool bonus = game && game->level && game->level->isBonus;
    // The stored level 0 reads as 1; widening before the addition keeps the largest int from
    // overflowing.
    level->text =
        Text::Format(L10n::T(bonus ? "Bonus {0}" : "Level {0}"), int64_t(Data::level()) + 1);
}

void Info::UpdateMoney() { money->text = Text::N0(Data::money(), Config::data().culture); }

// Shows the button without the level and config tests of UpdateState, which decides again on its
// next call for the menu.
void Info::UpdateMystery(float value) {
    mysteryProgress->setFillAmount(value);
    Motion::SetShown(mystery, true);
}

void Info::Bump() { Motion::Bump(money->transform(), 0.25f); }

void Info::AddMoney(int amount) {
    Data::setMoney(int64_t(Data::money()) + amount);
    ShowMoney();
}

void Info::ShowMoney() {
    Effect::Sound(&Effect::Money);
    UpdateMoney();
    Bump();
}

// The balance is credited at take-off, but the counter is refreshed on landing: with 100 held and
// 50 earned, Data is given 150 at once while the bar still reads 100, unless something else
// updates it sooner. Without a label there is no flight, and the returned tween is empty.
Tween Info::AddMoney(const std::string& item, int amount, Label* label, float duration) {
    Analytics::Earned(item, amount);
    Data::setMoney(int64_t(Data::money()) + amount);
    if (!label) {
        // Nothing to fly: the counter catches up at once.
        UpdateMoney();
        Bump();
        return {};
    }
    int id = nextFlight_++;
    // The caller's own label flies, so its place is kept here for Earned to put it back.
    earnings_[id] = {label, label->transform()->localPosition()};
    Transform* node = label->transform();
    // A label enlarged beforehand, such as the reward that CompleteState grows to 1.5, shrinks to
    // normal size on the way.
    Tween::Scale(node, 1.0f, duration);
    return Tween::Move(node, money->transform()->position(), duration).OnComplete([this, id] {
        Earned(id);
    });
}

void Info::Earned(int id) {
    auto it = earnings_.find(id);
    if (it == earnings_.end()) return;
    // Copied out before the erase, which would leave a reference into the map dangling. If the
    // label is gone by now, the counter is still brought up to date.
    Earning earning = it->second;
    earnings_.erase(it);
    Effect::Sound(&Effect::Money);
    if (Label* label = earning.label.get()) {
        label->gameObject()->SetActive(false);
        label->transform()->setLocalPosition(earning.start);
    }
    UpdateMoney();
    Bump();
}

// Takes the amount without testing the balance, so ask HasMoney first. Unlike in AddMoney the
// counter drops at once, and a copy of it carries the price to the target. `onComplete` runs on
// landing, or before this returns when there is no target.
Tween Info::RemoveMoney(const std::string& item, int amount, Label* target,
                        std::function<void()> onComplete) {
    Analytics::Spent(item, amount);
    Effect::Sound(&Effect::Money);
    Data::setMoney(int64_t(Data::money()) - amount);
    UpdateMoney();
    Bump();
    if (!target) {
        if (onComplete) onComplete();
        return {};
    }
    Label* copy = CopyLabel(*money, target->transform()->parent());
    // Placed by world position, since the copy hangs under the target's parent and not in the bar.
    copy->transform()->setPosition(money->transform()->position());
    copy->text = Text::Format("${0}", amount);
    int id = nextFlight_++;
    spendings_[id] = {copy->gameObject(), target, std::move(onComplete)};
    return Tween::Move(copy->transform(), target->transform()->position(), 0.5f)
        .OnComplete([this, id] { Spent(id); });
}

void Info::Spent(int id) {
    auto it = spendings_.find(id);
    if (it == spendings_.end()) return;
    // The entry is moved out and erased before the callback runs, so a callback that starts
    // another payment can change the map freely. The callback runs even if the target has gone.
    Spending spending = std::move(it->second);
    spendings_.erase(it);
    if (GameObject* copy = spending.copy.get()) Destroy(copy);
    if (Label* target = spending.target.get())
        Tween::PunchScale(target->transform(), Vector3::one() * 0.25f, 0.25f, 1, 1.0f);
    Effect::Sound(&Effect::Money);
    if (spending.onComplete) spending.onComplete();
}

// An exact balance is enough. A refusal also plays a sound and bumps the counter, so call this for
// a real attempt to buy, not as a silent query.
bool Info::HasMoney(int amount) {
    if (Data::money() >= amount) return true;
    Effect::Sound(&Effect::Denied);
    Bump();
    return false;
}

void Info::SettingShow() {
    if (Game* game = Game::active()) game->settings->Show();
}

void Info::SwordShop() {
    Effect::Sound(&Effect::Click);
    if (Game* game = Game::active()) game->Swords();
}

void Info::CharacterShop() {
    Effect::Sound(&Effect::Click);
    if (Game* game = Game::active()) game->Characters();
}
