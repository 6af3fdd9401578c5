#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/tween/Sequence.h"
#include "screens/RewardOffer.h"

class Button;
class Image;
class Product;
class Transform;

// The character given on reaching its level. Before a level starts it shows the character whose
// `level` is that of the coming level, with a button to take it; taking it makes it the current
// character and flies its picture into the top bar's character shop button. With nothing to
// give the screen is skipped.
//
// The behaviour's enabled flag is the input gate: Get acts only while it is on.
class SkinState : public Behaviour {
public:
    SABRE_COMPONENT(SkinState, Behaviour);
    Transform* panel = nullptr;
    Image* icon = nullptr;  // the offered character's picture; it flies to the shop button
    Transform* get = nullptr;

    // The character offered now; null when none is.
    Product* offered() const { return skin_.get(); }

    void Show();
    void Get();
    void Hide();
    // At start-up, once the stored level is final: every character whose level has been
    // reached is unlocked, so one that was not taken on the screen is not lost.
    void UnlockReached();

    // The motion now playing, for tests.
    const Sequence& playing() const { return playing_; }

protected:
    void Awake() override;
    // A screen that goes away gives back its hold on the touches, however it went.
    void OnDisable() override;

private:
    void FlyToShop();

    Handle<Product> skin_;
    Sequence playing_;
    RewardOffer offer_{*this, "SkinState", get};
};
