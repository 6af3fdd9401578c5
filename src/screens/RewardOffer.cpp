/*
 * Guards a reward screen's single payout with two flags: the owner's enabled flag admits taps, and
 * closing_ turns away rewards that arrive once hiding has begun. Open resets both, Arm lets taps
 * in, and Close must come before Leave.
 */
#include "screens/RewardOffer.h"

#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "services/Effect.h"

// `accept` is kept as a reference to the owner's pointer, which may still be null here and is read
// only when used.
RewardOffer::RewardOffer(Behaviour& owner, const char* name, Transform*& accept)
    : owner_(owner), name_(name), accept_(accept) {}

void RewardOffer::Open() {
    TouchOwners::Take(&owner_, name_);
    closing_ = false;
    owner_.gameObject()->SetActive(true);
    owner_.setEnabled(false);
}

void RewardOffer::Arm(float scale) {
    Tween::Scale(accept_, scale, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    owner_.setEnabled(true);
}

bool RewardOffer::AskAd(const char* placement, std::function<void()> onReward) {
    if (!owner_.enabled()) return false;
    Effect::Sound(&Effect::Click);
    Tween::Kill(accept_);
    owner_.setEnabled(false);
    // The gate stays shut during the ad; the last callback reopens it.
    ticket_.Show(placement, std::move(onReward), [this] { owner_.setEnabled(true); });
    return true;
}

bool RewardOffer::Take() {
    if (!owner_.enabled()) return false;
    owner_.setEnabled(false);
    Effect::Sound(&Effect::Click);
    Tween::Kill(accept_);
    return true;
}

bool RewardOffer::Claim() {
    if (closing_ || !owner_.gameObject()->activeInHierarchy()) return false;
    ticket_.Close();
    owner_.setEnabled(false);
    return true;
}

void RewardOffer::Close() {
    closing_ = true;
    ticket_.Close();
}

void RewardOffer::Leave(void (Game::*next)()) {
    owner_.gameObject()->SetActive(false);
    TouchOwners::Release(&owner_);
    if (Game* game = Game::active()) (game->*next)();
}

// Shutting the gate also disables the owner, but its object is still active then, so the touches
// stay held.
void RewardOffer::Disabled() {
    if (!owner_.gameObject()->activeInHierarchy()) TouchOwners::Release(&owner_);
}
