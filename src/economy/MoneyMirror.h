#pragma once
#include "platform/scene/Behaviour.h"

class Label;

// Shows the top bar's money counter on a full-screen panel that covers it, text and bump alike,
// so that a price flying from the counter leaves from the balance the player sees.
class MoneyMirror : public Behaviour {
public:
    SABRE_COMPONENT(MoneyMirror, Behaviour);
    Label* source = nullptr;  // the top bar's counter
    Label* label = nullptr;   // the copy on the panel

protected:
    void OnEnable() override { Copy(); }
    void LateUpdate() override { Copy(); }

private:
    void Copy();
};
