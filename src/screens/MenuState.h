#pragma once
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

class BonusLevel;
class FactorUp;
class Fever;
class Image;
class PowerUp;
class Transform;

// The screen between runs. Elements come in one by one as the player progresses: the upgrade
// buttons from `powerLevel`, fever from `feverLevel`, the shops from `shopLevel`; the first time
// each shows it gets a short tutorial (dim, pop-in, throb). A looping finger hint asks for a
// sideways drag, and the first touch of the game area starts the run.
//
// The economy's buttons (upgrades, fever) and the bonus-level panel are set by the economy's
// scene assembly; while one is not there the menu shows what exists.
class MenuState : public Behaviour {
public:
    SABRE_COMPONENT(MenuState, Behaviour);
    Image* back = nullptr;  // full-screen dimming backdrop of the tutorials
    Transform* move = nullptr;
    Transform* finger = nullptr;
    PowerUp* powerUp = nullptr;
    FactorUp* factorUp = nullptr;
    Fever* fever = nullptr;
    BonusLevel* bonusLevel = nullptr;
    int powerLevel = 1;
    int feverLevel = 2;
    int shopLevel = 3;

    void Show();
    void Hide();
    // Refreshes the three price displays after a purchase.
    void MoneyChanged();

    // Dims the screen for `duration` seconds with world input off, then runs `callback`.
    void Tutor(float duration, std::function<void()> callback);
    void ShowAll();
    void ShowPowers(bool tutor);
    void ShowFever(bool tutor);
    void ShowShop(bool tutor);
    void ShowMove();

protected:
    void Awake() override;
    // The first touch of the game area starts the run.
    void Update() override;

private:
    std::function<void()> tutorDone_;
    Sequence tutor_;
};
