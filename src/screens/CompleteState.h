#pragma once
#include "platform/scene/Behaviour.h"

// The level complete screen. Minimal: it shows and hides its node; the full screen comes later.
class CompleteState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
