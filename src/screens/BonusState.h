#pragma once
#include "platform/scene/Behaviour.h"

// The bonus power meter screen. Minimal: it shows and hides its node; the full screen comes later.
class BonusState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
