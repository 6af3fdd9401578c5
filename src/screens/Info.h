#pragma once
#include "platform/scene/Behaviour.h"

class Label;

// The top bar. Minimal: it writes the level caption and the money counter; the full bar (its
// visibility per state, the money animations, the shop buttons) comes later.
class Info : public Behaviour {
public:
    Label* level = nullptr;
    Label* money = nullptr;

    void UpdateState();
    void UpdateLevel();
    void UpdateMoney();
};
