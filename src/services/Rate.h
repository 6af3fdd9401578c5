#pragma once
#include "platform/scene/Behaviour.h"

// The rating prompt. Minimal: it never asks; the full prompt comes later.
class Rate : public Behaviour {
public:
    bool canShow() const { return false; }
    void Show(bool dialog);
    void Hide();

protected:
    void Awake() override { Hide(); }
};
