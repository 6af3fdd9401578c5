#pragma once
#include "economy/BuyOrAd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Image;
class Label;
class Player;

// The menu's fever button: a one-level boost that adds `swordBonus` power and gives the camera
// its fever look. Bought once per stored level, it holds for every attempt at that level
// (retries included) and lapses when the level changes. The first one is free; later ones cost
// `feverCost`, or a rewarded ad when that is not affordable. The enabled flag is the button's
// input guard while a purchase is under way.
class Fever : public Behaviour {
public:
    SABRE_COMPONENT(Fever, Behaviour);
    int swordBonus = 5;
    Label* costLabel = nullptr;  // the price, or "free"
    Image* adIcon = nullptr;

    // The fever bought for the current stored level is in force.
    static bool unlocked();
    // "FeverLevel": the stored level the fever was bought for, -1 before any.
    static int feverLevel();
    // "FreeFever": the first fever is still to be had for nothing.
    static bool free();

    void UpdateCost();
    // The button press.
    void FeverMode();
    // The purchase is done: stores the level, applies the boost and hides the button.
    void Fevered();
    // Applies the fever bought for this level to the newly built player again.
    void Use();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override { UpdateCost(); }

private:
    // The camera's fever look and the sword's bonus, with feedback; a purchase also gets the
    // power-up particles.
    void Boost(bool particles);

    BuyOrAd purchase_;
    Handle<Player> boosted_;  // the player the boost was given to
};
