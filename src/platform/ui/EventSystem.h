#pragma once
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Application;
class GameObject;
class Selectable;

// Turns pointers into selection and clicks, once per frame in the user-interface phase (after
// input, before Start and Update):
// - a press that begins on a selectable control selects it at once, so the world input sampler
//   sees the selection in the same frame; a press that begins anywhere else clears it;
// - a button clicks when the press is released over the same button;
// - an interactable slider follows a press held on it.
// Every touch is a pointer of its own; the mouse's primary button is one more.
class EventSystem : public Component {
public:
    SABRE_COMPONENT(EventSystem, Component);
    static constexpr int kMousePointer = -1;

    // Creates the event system's object and hooks the user-interface phase (and a layout pass
    // before rendering). One per application.
    static EventSystem* Install(Application& app);
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // The control a pointer went down on, while that pointer is held.
    Selectable* pressedBy(int pointerId) const;

    // One pass; the hook calls it.
    void Process();

private:
    struct Pointer {
        int id = 0;
        Handle<Selectable> pressed;
    };
    Pointer& PointerFor(int id);
    void Down(int id, Vector2 position);
    void Held(int id, Vector2 position);
    void Up(int id, Vector2 position, bool canceled);
    void ProcessMouse();
    void ProcessTouches();

    std::vector<Pointer> pointers_;
    Handle<GameObject> selected_;
};
