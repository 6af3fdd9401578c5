#pragma once
#include "platform/math/Color.h"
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

    static Camera* main();
};
