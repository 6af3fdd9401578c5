#pragma once
#include "platform/scene/Behaviour.h"

// The finish tap screen. Minimal: it shows and hides its node; the full screen comes later.
class FinishState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
