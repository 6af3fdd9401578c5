#pragma once
#include "platform/scene/Behaviour.h"

// The fail screen with the revive offer. Minimal: it shows and hides its node; the full screen
// comes later.
class FailState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
