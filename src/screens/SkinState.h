#pragma once
#include "platform/scene/Behaviour.h"

// The skin reward screen. Minimal: it shows and hides its node; the full screen comes later.
class SkinState : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
