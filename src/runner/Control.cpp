#include "runner/Control.h"

#include "platform/input/Input.h"
#include "platform/input/TouchOwners.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

bool Control::active() { return TouchOwners::free(); }

void Control::OnEnable() { heldBack_ = false; }

void Control::Update() { Sample(); }

void Control::Sample() {
    if (!active()) {
        down = stay = false;
        heldBack_ = true;
        return;
    }
    bool released = heldBack_;
    heldBack_ = false;
    // A control of the interface holds the selection: the tap belongs to it, not to the world.
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject()) {
        down = stay = false;
        return;
    }
    if (Input::touchCount() > 0) {
        const Touch& first = Input::touches().front();
        touch = {first.position.x, first.position.y, 0.0f};
        down = first.phase == TouchPhase::Began;
        stay = first.phase == TouchPhase::Moved || first.phase == TouchPhase::Stationary;
    } else {
        touch = Input::mousePosition();
        down = Input::GetMouseButtonDown(0);
        stay = Input::GetMouseButton(0);
    }
    // The screen came back to the world under a held finger: that hold begins now.
    if (released && stay) down = true;
    if (down) stay = false;
    touch.x = Mathf::Clamp(touch.x, 0.0f, static_cast<float>(Input::screenWidth()));
    touch.y = Mathf::Clamp(touch.y, 0.0f, static_cast<float>(Input::screenHeight()));
}
