#pragma once
#include "platform/backend/gl/GlShader.h"
#include "platform/backend/gl/Lighting.h"
#include "platform/math/Quaternion.h"

// The background: a gradient by view elevation from the horizon colour up to the sky's top
// colour, with a faint glow around the sun. Drawn after the opaque world, only where it left
// the far plane.
class SkyPass {
public:
    bool Init();
    void Draw(Quaternion cameraRotation, float fovY, float aspect, const SceneLighting& lighting);

private:
    GlShader shader_;
    GLuint vao_ = 0;
};
