#pragma once
#include "platform/scene/Behaviour.h"

// The run screen. Minimal: it shows and hides its node; the full screen comes later.
class RunState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
