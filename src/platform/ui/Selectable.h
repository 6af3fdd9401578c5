#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Graphic;
class RectTransform;

// A control that a press can select: the base of Button and Slider. The event system selects it
// when a press begins on it, so the world input sampler can tell a tap on a control from a tap
// on the game.
class Selectable : public Behaviour {
public:
    SABRE_COMPONENT(Selectable, Behaviour);
    // Drawn with the tint of its state; defaults to the graphic on the same object.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable, enabled, active in the hierarchy, and no canvas group above forbids it.
    bool IsInteractable() const;
    // A pointer that went down on this control is held over it.
    bool pressed() const { return pressed_; }
    bool selected() const;
    Color currentTint() const;
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    virtual const char* kind() const { return "Selectable"; }
    // Writes the state's tint into the target graphic (the draw list does it before drawing).
    void ApplyTint();
    // The same, for walks that already know whether the canvas groups above allow interaction.
    void ApplyTint(bool groupsInteractable);

protected:
    void OnEnable() override { ApplyTint(); }
    // A hidden or disabled control drops its selection and its press.
    void OnDisable() override;

    // Pointer positions are screen pixels.
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    // A release over the control on which the press began.
    virtual void OnClick() {}

private:
    friend class EventSystem;
    void SetPressed(bool value);

    bool interactable_ = true;
    bool pressed_ = false;
};
