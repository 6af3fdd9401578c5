#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class Camera : public Component {
public:
    SABRE_COMPONENT(Camera, Component);
    float fieldOfView = 60.0f;    // vertical, degrees
    float aspect = 9.0f / 16.0f;  // width / height, kept up to date by the backend
    float nearClipPlane = 0.3f;
    float farClipPlane = 300.0f;
    Color backgroundColor = Color::Hex(0x9ad0ec);
    bool enabled = true;
    // What must stay in sight (the runner): renderers marked `seeThrough` thin out where they
    // stand between the camera and this point, or come close to the camera. Off while
    // `hasFocus` is false.
    bool hasFocus = false;
    Vector3 focus;

    static Camera* main();
};
