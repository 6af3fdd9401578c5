/*
 * Plays the chest screen as one sequence at a time, held in playing_: the showing, the prize or
 * the closing, each killing the one before. Show fills the bar by one step and either goes
 * straight to Hide or arms the offer. From there Close declines, while Unlock asks for the ad and
 * its reward runs Unlocked, which stores the prize at once and then only animates it. These ways
 * meet in Hide, which updates the top bar and leaves for the next screen. RewardOffer keeps the
 * input gate and makes sure that a late reward pays nothing.
 */
#include "screens/MysteryState.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "platform/log/Check.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screens/Info.h"
#include "screens/Motion.h"
#include "screens/RewardOffer.h"
#include "screens/Rewards.h"
#include "services/Analytics.h"
#include "services/Effect.h"

namespace {
constexpr int kCoins = 100000;
// The won sword ends its turn out of the chest at this pose, in swordHolder units.
const Vector3 kSwordPose{-3.0f, 1.0f, 0.5f};
const Vector3 kSwordTurn{-45.0f, 90.0f, 0.0f};
}  // namespace

void MysteryState::Awake() {
    Check::Wired("MysteryState", "content/RewardScreensContent.cpp",
                 {{"panel", panel},
                  {"chest", chest},
                  {"cap", cap},
                  {"progress", progress},
                  {"percent", percent},
                  {"buttons", buttons},
                  {"open", open},
                  {"no", no},
                  {"money", money.valid()},
                  {"swordHolder", swordHolder},
                  {"glow", glow},
                  {"shine", shine}});
    // Remembered because the shaking moves the chest and can be killed at any offset; Show puts it
    // back here.
    chestRest_ = chest->localPosition();
    gameObject()->SetActive(false);
}

// At least 1, because value() divides by it and takes a remainder with it.
int MysteryState::Steps() const { return std::max(1, Config::data().mysteryLevels); }

// With 5 steps, level 7 gives 7 % 5 = 2, so 0.4; level 10 gives 0 and a new chest begins.
float MysteryState::value() const {
    int steps = Steps();
    return static_cast<float>(Data::level() % steps) / static_cast<float>(steps);
}

// The indicator's place in the space of the panel's parent, where the panel's local position is
// set. Without a top bar the panel shrinks towards the parent's origin instead.
Vector3 MysteryState::IndicatorPoint() const {
    Info* info = Game::activeInfo();
    if (!info) return Vector3::zero();
    return Rewards::LocalPointOf(info->mystery, panel->parent());
}

void MysteryState::UpdatePercent() { percent->text = Rewards::Percent(progress->value()); }

void MysteryState::Show() {
    offer_.Open();
    chest->setLocalPosition(chestRest_);
    chest->setLocalEulerAngles({15, 180, 0});
    cap->setLocalEulerAngles(Vector3::zero());
    Tween::Kill(shine);
    Motion::SetShown(shine, false);
    Motion::SetScale(panel, 0.15f);
    panel->setLocalPosition(IndicatorPoint());
    if (Info* info = Game::activeInfo()) Motion::SetShown(info->mystery, false);
    Motion::SetShown(buttons, false);
    // The last offer may have stopped the pulse at any scale, and a full chest leaves the bar at
    // 0, so both are reset.
    Motion::SetScale(open, 1.0f);
    Motion::SetScale(progress->transform(), 1.0f);

    float v = value();
    progress->setValue(v);
    UpdatePercent();
    // With 5 steps, level 7 fills from 0.4 to 0.6 and closes by itself; level 4 fills from 0.8 to
    // 1.0 and makes the offer. The comparison below allows 0.01 for rounding in the float sum.
    float end = v + 1.0f / static_cast<float>(Steps());

    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::Scale(panel, 1.0f, 0.5f))
        .Join(Tween::LocalMove(panel, Vector3::zero(), 0.5f));
    playing_.Append(
        UiTweens::SliderValue(progress, end, 0.5f).SetEase(Ease::Linear).OnUpdate([this] {
            UpdatePercent();
        }));

    if (std::fabs(end - 1.0f) > 0.01f) {
        // Not full yet: the bar grows and the chest goes back to the top bar.
        playing_.AppendInterval(0.25f).AppendCallback([this] { Hide(); });
        return;
    }
    Motion::SetShown(buttons, true);
    Motion::SetScale(buttons, 0.0f);
    Motion::SetScale(no, 0.0f);
    playing_.AppendCallback([this] { StartShaking(); });
    playing_.Append(Tween::Scale(progress->transform(), 0.0f, 0.5f).SetEase(Ease::OutBack))
        .Join(Tween::Scale(buttons, 1.0f, 0.5f).SetEase(Ease::OutBack));
    // Taps count from 1.5 s after Show: 0.5 s of growing, 0.5 s of filling and 0.5 s of swapping
    // the bar for the buttons. The `no` button starts to appear only at 2.5 s and has its full
    // size at 3.0 s.
    playing_.AppendCallback([this] {
        offer_.Arm(1.25f);
        // The top bar shows an empty chest afterwards, whatever the choice.
        progress->setValue(0.0f);
    });
    playing_.AppendInterval(1.0f);
    playing_.Append(Tween::Scale(no, 1.0f, 0.5f).SetEase(Ease::OutBack));
}

// Both shakes loop until Tween::Kill(chest), which Close and Unlock call.
void MysteryState::StartShaking() {
    Tween::ShakeRotation(chest, 2.0f, 10.0f, 4, 90.0f, true).SetLoops(-1);
    Tween::ShakePosition(chest, 2.0f, 10.0f, 4, 90.0f, false, true).SetLoops(-1);
}

// Take shuts the gate as it succeeds, so a second tap returns here without starting another
// closing.
void MysteryState::Close() {
    if (!offer_.Take()) return;
    Tween::Kill(chest);
    Hide();
}

// Often called from a callback of playing_ itself; it replaces that sequence with the closing one,
// which reverses the growth in Show.
void MysteryState::Hide() {
    offer_.Close();
    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::LocalMove(panel, IndicatorPoint(), 0.5f))
        .Join(Tween::Scale(panel, 0.15f, 0.5f));
    playing_.AppendCallback([this] {
        // The bar holds the new fill after a partial chest, and 0 after a full one, since it was
        // reset in the step that armed the offer.
        if (Info* info = Game::activeInfo()) info->UpdateMystery(progress->value());
        offer_.Leave(&Game::Skin);
    });
}

// The gate is checked before the chest is touched, so a tap that does not count leaves it shaking.
void MysteryState::Unlock() {
    if (!enabled()) return;
    Tween::Kill(chest);
    offer_.AskAd("Mystery", [this] { Unlocked(); });
}

void MysteryState::Unlocked() {
    // A reward that comes late, for a chest already declined or gone, gives nothing; the prize
    // takes over, and nothing is to be tapped until the chest has gone.
    if (!offer_.Claim()) return;
    Motion::SetShown(buttons, false);
    Shop* swords = Game::activeSwords();
    std::vector<int> candidates = Rewards::Candidates(swords, true);
    // The ad can be asked for before the `no` button has appeared, so the showing may still have
    // steps to run.
    playing_.Kill();
    playing_ = Sequence::Create(this);
    if (candidates.empty()) {
        GiveCoins();
        return;
    }
    int pick = Random::Range(0, static_cast<int>(candidates.size()));
    Product* product = Rewards::ProductAt(swords, candidates[static_cast<size_t>(pick)]);
    if (product)
        GiveSword(product);
    else
        GiveCoins();
}

// Adds to playing_, so the caller needs the fresh sequence made in Unlocked. The glow and the rays
// start only when the lid has finished turning; the rays then spin until the next Show kills them.
void MysteryState::AppendOpening(float seconds) {
    playing_.Append(Tween::LocalRotate(chest, {45, 180, 0}, seconds))
        .Join(Tween::LocalRotate(cap, {-90, 0, 0}, seconds));
    playing_.AppendCallback([this] {
        glow->Play();
        Motion::PopIn(shine, 0.35f);
        Tween::RotateBy(shine, {0, 0, -360}, 6.0f).SetEase(Ease::Linear).SetLoops(-1);
    });
}

void MysteryState::GiveSword(Product* product) {
    Info* info = Game::activeInfo();
    Button* shopButton = info ? info->swordShop : nullptr;
    Rewards::ShowTarget(shopButton);

    // The copy is a picture carrying the product's id: unlocking it unlocks the product, and the
    // shop's own objects never move.
    RectTransform* node = RectTransform::Create(product->id, swordHolder);
    node->setSizeDelta({prizeSize, prizeSize});
    Transform* copy = node->transform();
    copy->setLocalPosition(Vector3::zero());
    copy->setLocalRotation(Quaternion::identity());
    Product* carried = copy->gameObject()->AddComponent<Product>();
    carried->id = product->id;
    carried->image = product->image;
    // The picture faces the viewer once the copy has made its turn, and starts edge-on, so the
    // sword turns into view as it rises out of the chest.
    RectTransform* pictureNode = RectTransform::Create("picture", copy);
    pictureNode->Stretch();
    pictureNode->transform()->setLocalRotation(Quaternion::Inverse(Quaternion::Euler(kSwordTurn)));
    auto* picture = pictureNode->gameObject()->AddComponent<Image>();
    picture->sprite = Rewards::Sprite(product);
    picture->preserveAspect = true;
    picture->raycastTarget = false;

    // Given now, in the step the reward came; what follows only shows it.
    product->setUnlocked(true);
    if (Game* game = Game::active()) game->swords->SetSelected(product);
    Analytics::Event("Sword", "Mystery", 0);

    // The landing step checks this handle instead of the raw pointer, as the copy may be gone by
    // then.
    Handle<GameObject> copyObject(copy->gameObject());
    AppendOpening(0.5f);
    playing_.Append(Tween::LocalMove(copy, kSwordPose, 0.5f))
        .Join(Tween::LocalRotate(copy, kSwordTurn, 0.5f))
        .Join(Tween::Scale(copy, 3.0f, 0.5f));
    playing_.Append(Tween::RotateBy(copy, {0, 0, 360}, 1.0f).SetEase(Ease::Linear));
    // Read while the sequence is built, not when the flight starts. Without a shop button the copy
    // shrinks back at the point where it was created.
    Vector3 target = shopButton ? shopButton->transform()->position() : copy->position();
    playing_.Append(Tween::Move(copy, target, 0.5f)).Join(Tween::Scale(copy, 0.0f, 0.5f));
    playing_.AppendCallback([copyObject] {
        if (GameObject* o = copyObject.get()) Destroy(o);
        Effect::Sound(&Effect::Money);
    });
    if (shopButton)
        playing_.Append(
            Tween::PunchScale(shopButton->transform(), Vector3::one() * 0.25f, 0.25f, 1, 1.0f));
    Handle<Button> button(shopButton);
    playing_.AppendCallback([this, button] {
        Rewards::PutAway(button.get());
        Hide();
    });
}

void MysteryState::GiveCoins() {
    // Paid now; the top bar's counter catches up when the pile lands.
    Data::setMoney(int64_t(Data::money()) + kCoins);
    GameObject* pile = money.Instantiate(swordHolder);
    Transform* copy = pile->transform();
    pile->SetActive(true);
    Handle<GameObject> copyObject(pile);
    // The opening takes 1.0 s here against 0.5 s for a sword, which spends 1.0 s on its spin. Both
    // prizes reach Hide after 2.75 s, the sword when there is a shop button to punch.
    AppendOpening(1.0f);
    playing_.Append(Tween::LocalMove(copy, {0, 0.5f, 0.3f}, 0.5f))
        .Join(Tween::LocalRotate(copy, {-30, -180, 0}, 0.5f))
        .Join(Tween::Scale(copy, 0.3f, 0.5f));
    playing_.AppendInterval(0.5f);
    Info* info = Game::activeInfo();
    Vector3 target = info ? info->money->transform()->position() : copy->position();
    playing_.Append(Tween::Move(copy, target, 0.5f)).Join(Tween::Scale(copy, 0.0f, 0.5f));
    playing_.AppendCallback([copyObject] {
        if (GameObject* o = copyObject.get()) Destroy(o);
        // Looked up again on landing, so a top bar that has gone in the meantime is skipped.
        if (Info* info = Game::activeInfo()) info->ShowMoney();
    });
    playing_.AppendInterval(0.25f).AppendCallback([this] { Hide(); });
}

void MysteryState::OnDisable() { offer_.Disabled(); }
