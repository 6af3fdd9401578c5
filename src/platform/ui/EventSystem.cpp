/*
 * Runs one input pass per frame: layouts are refreshed first so that hit tests see current
 * rectangles, then touches and the mouse button are reduced to Down, Held and Up calls. Down
 * records in pointers_ which control the pointer landed on and moves the selection, Held updates
 * that control, and Up removes the record and may click. The record ties the three calls together,
 * so a release is judged against the control where the press began.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

namespace {
SingleObject<EventSystem> single;

Selectable* HandlerAt(Vector2 screen) {
    UiHit hit = UiRaycaster::Raycast(screen);
    return hit ? UiRaycaster::SelectableFor(hit.node) : nullptr;
}
}  // namespace

EventSystem* EventSystem::Install(Application& app) {
    GameObject* object = app.scene().Create("EventSystem");
    auto* events = object->AddComponent<EventSystem>();
    // The hook captures a handle, not the raw pointer, and skips the pass when the handle yields
    // null.
    Handle<EventSystem> handle(events);
    app.AddHook(Application::Phase::UserInterface, [handle](float) {
        if (EventSystem* e = handle.get()) e->Process();
    });
    // Tweens and game code move nodes after the UI phase; lay out again before drawing.
    app.AddHook(Application::Phase::EndOfFrame, [](float) { Canvas::UpdateAllLayouts(); });
    return events;
}

EventSystem* EventSystem::current() { return single.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) { selected_.Reset(object); }

// Null means either that the pointer is not down or that it went down away from any interactable
// control.
Selectable* EventSystem::pressedBy(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.pressed.get();
    return nullptr;
}

// The returned reference points into pointers_ and holds only until an entry is added or erased.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({id, nullptr});
    return pointers_.back();
}

void EventSystem::Process() {
    Canvas::UpdateAllLayouts();
    ProcessTouches();
    ProcessMouse();
}

void EventSystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Held(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Up(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Up(t.fingerId, t.position, true);
                break;
        }
    }
}

void EventSystem::ProcessMouse() {
    const InputState& s = Input::state();
    Vector2 p = s.mousePosition();
    bool down = s.mouseDown(0), up = s.mouseUp(0), held = s.mouseHeld(0);
    bool before = s.mouseHeldAtFrameStart(0);
    if (down && up) {
        // Both within one frame: replay them in the only order that fits the flags.
        if (before) Up(kMousePointer, p, false);
        // With before and held both true this is a release and a new press: Up, Down. With neither
        // it is a whole click: Down, Up. Held alone gives Down, Up, Down, and before alone gives
        // Up, Down, Up.
        Down(kMousePointer, p);
        if (!held) {
            Up(kMousePointer, p, false);
        } else if (!before) {
            Up(kMousePointer, p, false);
            Down(kMousePointer, p);
        }
    } else if (down) {
        Down(kMousePointer, p);
    } else if (up) {
        Up(kMousePointer, p, false);
    } else if (held) {
        Held(kMousePointer, p);
    }
}

void EventSystem::Down(int id, Vector2 position) {
    Selectable* target = HandlerAt(position);
    Pointer& pointer = PointerFor(id);
    // A second Down with no Up between them finds the old entry, so the earlier control must lose
    // its pressed look here.
    if (Selectable* stale = pointer.pressed.get()) stale->SetPressed(false);
    pointer.pressed = nullptr;

    GameObject* targetObject = target ? target->gameObject() : nullptr;
    // This comes before the interactable test, so a press on a disabled control still clears a
    // selection held by another object.
    if (selected_.get() != targetObject) SetSelectedGameObject(nullptr);
    if (!target || !target->IsInteractable()) return;
    SetSelectedGameObject(targetObject);
    // Recorded before the calls below, so pressedBy already answers for this pointer inside
    // OnPointerDown.
    pointer.pressed = target;
    target->SetPressed(true);
    target->OnPointerDown(position);
}

void EventSystem::Held(int id, Vector2 position) {
    Selectable* pressed = pressedBy(id);
    if (!pressed) return;
    // The pressed look goes when the pointer slides off and returns when it slides back, while
    // OnDrag goes on in both cases, so a drag may leave the control's rectangle.
    pressed->SetPressed(HandlerAt(position) == pressed);
    pressed->OnDrag(position);
}

void EventSystem::Up(int id, Vector2 position, bool canceled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Copied out because the erase destroys the entry. Erasing before the callbacks means
    // pressedBy no longer reports this pointer inside OnClick.
    Handle<Selectable> pressed = it->pressed;
    pointers_.erase(it);
    Selectable* target = pressed.get();
    if (!target) return;
    bool over = HandlerAt(position) == target;
    target->SetPressed(false);
    // Interactability is asked again because it may have changed since the press.
    if (!canceled && over && target->IsInteractable()) target->OnClick();
}
