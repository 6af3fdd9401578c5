#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"
#include "platform/tween/Sequence.h"
#include "screens/RewardOffer.h"

class Label;
class ParticleSystem;
class Product;
class Slider;
class Transform;

// The mystery chest after a level: it fills one step per completed level and closes by itself
// until it is full. A full chest shakes and offers to open behind a rewarded ad: it gives a
// locked sword (the `isFirst` ones first, never an `onlyRV` one), or 100000 coins when no sword
// is left. The panel grows out of the top bar's indicator and shrinks back into it; every path
// ends in Hide, which hands over to the skin reward.
//
// The behaviour's enabled flag is the input gate: Unlock and Close act only while it is on.
class MysteryState : public Behaviour {
public:
    SABRE_COMPONENT(MysteryState, Behaviour);
    Transform* panel = nullptr;
    Transform* chest = nullptr;
    Transform* cap = nullptr;  // the lid, turning about its hinge
    Slider* progress = nullptr;
    Label* percent = nullptr;
    Transform* buttons = nullptr;
    Transform* open = nullptr;
    Transform* no = nullptr;
    Template money;  // the coin pile, copied under swordHolder when coins are given
    Transform* swordHolder = nullptr;
    ParticleSystem* glow = nullptr;
    Transform* shine = nullptr;  // rays behind the open chest, shown with the glow
    float prizeSize = 1.6f;      // side of the won sword's picture, in swordHolder units

    // The fill before the level just completed is counted: (stored level mod steps) / steps.
    // The top bar shows it between levels.
    float value() const;

    void Show();
    void Unlock();
    void Close();
    void Hide();
    // The reward of the ad: the prize and its flight, then Hide.
    void Unlocked();

    // The motion now playing (the showing, the prize or the closing), for tests.
    const Sequence& playing() const { return playing_; }

protected:
    void Awake() override;
    // A screen that goes away gives back its hold on the touches, however it went.
    void OnDisable() override;

private:
    int Steps() const;
    Vector3 IndicatorPoint() const;
    void UpdatePercent();
    void StartShaking();
    // The lid opening with the glow, over `seconds`.
    void AppendOpening(float seconds);
    void GiveSword(Product* product);
    void GiveCoins();

    Sequence playing_;
    RewardOffer offer_{*this, "MysteryState", open};
    Vector3 chestRest_;
};
