/*
 * Turns a control's state into a tint on its graphic and drops its press and selection when it
 * becomes unusable. Changes made through this class retint at once, but a change in a canvas group
 * above does not reach it, so the tint must then be refreshed through ApplyTint.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) {
        // A control switched off mid-press neither clicks nor keeps the selection.
        SetPressed(false);
        if (selected()) EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    // Needed even after SetPressed, which returns without tinting when the control was not
    // pressed.
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    // Walks all ancestors on each call.
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

bool Selectable::selected() const {
    EventSystem* events = EventSystem::current();
    // Without the gameObject() test, a control with no object would match an empty selection.
    return events && gameObject() && events->currentSelectedGameObject() == gameObject();
}

Color Selectable::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

RectTransform* Selectable::rectTransform() const {
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

void Selectable::OnDisable() {
    pressed_ = false;
    // selected() is true only when an event system exists, so current() is not null here.
    if (selected()) EventSystem::current()->SetSelectedGameObject(nullptr);
    ApplyTint();
}

void Selectable::SetPressed(bool value) {
    if (pressed_ == value) return;
    pressed_ = value;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Graphic* g = graphic()) g->tint_ = currentTint();
}

void Selectable::ApplyTint(bool groupsInteractable) {
    Graphic* g = graphic();
    if (!g) return;
    bool usable = interactable_ && isActiveAndEnabled() && groupsInteractable;
    // Disabled takes precedence over pressed, as in currentTint, but without resolving the groups
    // again.
    g->tint_ = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
}
