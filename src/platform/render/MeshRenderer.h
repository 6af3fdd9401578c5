#pragma once
#include <optional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// Draws a procedural mesh, named by id ("cube", "sword/katana", ...), with a shared material.
// The renderer builds each mesh id once; `mesh` may be swapped at any time.
class MeshRenderer : public Component {
public:
    SABRE_COMPONENT(MeshRenderer, Component);
    std::string mesh = "cube";
    MaterialRef material;
    bool enabled = true;
    bool castShadow = false;
    // Drawn screen-door see-through in front of the camera's focus and close to the camera: a
    // grown blade must not hide the runner or fill the screen.
    bool seeThrough = false;
    // Casts its blob shadow (with `castShadow`) and is never drawn: a footprint that stands in for
    // a figure whose parts would scatter theirs.
    bool shadowOnly = false;
    // A per-renderer colour ("_Color") that wins over the material's without changing it.
    std::optional<Color> colorOverride;

    void SetColor(Color c) { colorOverride = c; }
    void ClearColor() { colorOverride.reset(); }
    Color color() const {
        if (colorOverride) return *colorOverride;
        return material ? material->color : Color::white();
    }
    // Local bounds of the procedural mesh, filled by content so headless code can size colliders.
    Vector3 boundsMin = {-0.5f, -0.5f, -0.5f};
    Vector3 boundsMax = {0.5f, 0.5f, 0.5f};
};
