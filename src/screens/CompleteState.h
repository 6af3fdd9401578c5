#pragma once
#include <array>

#include "core/AdTicket.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Button;
class Image;
class Label;
class Slider;
class Transform;

// Closes a finished level and pays its reward. The reward counts up from the run's score block
// factor by block factor, then a pointer swings over a five-zone bar (x2 x3 x4 x3 x2): pressing
// the multiplier button stops it and multiplies the reward by the zone under it. The first
// multiplier of the installation is free; later ones cost a rewarded advertisement and a
// decline button takes the plain reward. The reward then flies into the top bar.
//
// The zones shown while the pointer swings and those picked on the press have different
// thresholds (MultiplierShown, MultiplierPicked).
class CompleteState : public Behaviour {
public:
    SABRE_COMPONENT(CompleteState, Behaviour);
    struct Pick {
        int multiplier;
        int zone;
    };

    Label* title = nullptr;
    Label* factor = nullptr;  // "X{0}", counted down
    Label* money = nullptr;   // the reward, counted up; flies to the top bar
    Button* next = nullptr;   // decline: the plain reward
    Transform* doubleButton = nullptr;
    Label* doubleMoney = nullptr;
    Label* doubleText = nullptr;  // the free mark
    Image* doubleAd = nullptr;    // the advertisement mark
    Slider* adBonus = nullptr;    // the swinging pointer
    std::array<Image*, 5> bonuses = {};

    void Show();
    void Hide();
    // The press on the multiplier button: stops the pointer and applies the zone under it.
    void Double();
    void Next();
    void Doubled();
    // Pays the reward into the top bar and moves the game on; once per Show.
    void Completing();

    int reward() const { return reward_; }
    int bonus() const { return bonus_; }
    float multiplierTime() const { return multiplierTime_; }

    static int MultiplierShown(float value);
    static Pick MultiplierPicked(float value);

protected:
    void Awake() override;
    void Update() override;

private:
    void Count(int score, float dt);
    void ShowAmount(Label* label, int64_t amount);

    float multiplierTime_ = 1.25f;
    int reward_ = 0;
    int bonus_ = 2;
    int shownFactor_ = 0;
    Tween moneyPunch_;
    Tween factorPunch_;
    Sequence showing_;
    AdTicket ticket_;
    bool paying_ = false;    // from the payment's start until the next Show
    bool usedFree_ = false;  // the multiplier being paid is the free one
};
