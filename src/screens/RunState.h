#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The run screen. Minimal: it shows and hides its node; the full screen comes later.
class RunState : public Behaviour {
public:
    void Show();
    void Hide();
    // The pop-up for a change of sword power ("+5", "-2"); written even while hidden.
    void Scale(const std::string& text);
    std::string scaleText;

protected:
    void Awake() override;
};
