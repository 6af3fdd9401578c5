#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// The camera rig. Minimal: it keeps what it is told to follow and face; the motion, anchors and
// zoom come later.
class View : public Behaviour {
public:
    Handle<GameObject> followTarget;
    Vector3 forwardTarget;
    float zoom = 1.0f;
    float angle = 0.0f;

    // Moves the camera to the current state's anchor over `duration` seconds.
    void UpdateState(float duration);
    void UpdateZoom(int zoomSetting);
    void ShowFever();
};
