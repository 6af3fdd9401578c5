#pragma once
#include "platform/scene/Behaviour.h"

// The unlock progress screen. Minimal: it shows and hides its node; the full screen comes later.
class UnlockState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
