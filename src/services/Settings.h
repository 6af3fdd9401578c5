#pragma once
#include "platform/scene/Behaviour.h"

// The settings panel. Minimal: it shows and hides its node; the full panel comes later.
class Settings : public Behaviour {
public:
    void Show();
    void Hide();

protected:
    void Awake() override { Hide(); }
};
