#pragma once
#include "platform/scene/Behaviour.h"

// The mystery chest screen. Minimal: it shows and hides its node; the full screen comes later.
class MysteryState : public Behaviour {
public:
    void Show();
    void Hide();
    // Fill of the chest before the level just completed is counted; read by the top bar.
    float value = 0.0f;

protected:
    void Awake() override;
};
