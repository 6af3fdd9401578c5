#pragma once
#include "platform/scene/Behaviour.h"

// The menu screen. Minimal: it shows and hides its node; the full screen comes later.
class MenuState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
    // The first touch of the game area starts the run.
    void Update() override;
};
