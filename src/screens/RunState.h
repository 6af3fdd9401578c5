#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

class Label;

// The overlay of a run: score, sword power, a short pop-up for each change of power, and on
// bonus levels a banner that grows in and fades away. Its menu button abandons the run.
class RunState : public Behaviour {
public:
    SABRE_COMPONENT(RunState, Behaviour);
    Label* scoreText = nullptr;
    Label* scaleText = nullptr;
    Label* powerText = nullptr;
    Label* bonusText = nullptr;

    void Show();
    void Hide();
    // The pop-up for a change of sword power ("+5", "-2"). Written even while the screen is
    // hidden (upgrades grow the sword in the menu), so the next Show starts from the right power.
    void Scale(const std::string& text);
    void AddScore(int value);
    // Abandons the run and rebuilds the level in the menu.
    void Menu();

protected:
    void Awake() override;

private:
    void WritePower();
};
