#pragma once
#include "platform/scene/Behaviour.h"

class Button;
class Label;

// The top bar. Minimal: it writes the level caption and the money counter and shows the shop
// buttons only in the menu; the rest of its visibility per state and the money animations come
// later.
class Info : public Behaviour {
public:
    Label* level = nullptr;
    Label* money = nullptr;
    Button* swordShop = nullptr;
    Button* characterShop = nullptr;

    void UpdateState();
    void UpdateLevel();
    void UpdateMoney();
};
