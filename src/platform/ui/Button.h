#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

// Clicks when a press that began on it is released over it while it is interactable.
class Button : public Selectable {
public:
    SABRE_COMPONENT(Button, Selectable);
    UiEvent<> onClick;

    const char* kind() const override { return "Button"; }

protected:
    void OnClick() override { onClick.Invoke(); }
};
