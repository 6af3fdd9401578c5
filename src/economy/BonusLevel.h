#pragma once
#include "core/AdTicket.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

class Button;
class Transform;

// The offer the menu opens over a bonus level that must be unlocked by a rewarded ad: a card
// with a pulsing play button and a skip button that appears a little later. Playing unlocks the
// level for this stored level only; skipping moves on as if it had been played, without reward.
// The behaviour sits on the overlay's own object, which stays inactive until the menu shows it;
// its enabled flag is the buttons' input guard.
class BonusLevel : public Behaviour {
public:
    SABRE_COMPONENT(BonusLevel, Behaviour);
    Transform* panel = nullptr;  // the card that scales in and out
    Button* run = nullptr;
    Button* next = nullptr;

    // "UnlockedLevel": the stored level last unlocked by an advertisement.
    static int unlockedLevel();

    void Show();
    // The play button: asks for the rewarded ad.
    void StartBonus();
    // The ad paid out: the level is unlocked and the card closes.
    void RunBonus();
    // The skip button.
    void Next();

protected:
    void Awake() override;
    // Hidden from outside while open (the menu rebuilt under it): touch input comes back.
    void OnDisable() override;

private:
    void Release();

    Sequence opening_;
    AdTicket ticket_;
    bool holding_ = false;  // touch input is off for the offer
};
