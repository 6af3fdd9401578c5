#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"

// A shared surface description. Changing a material's colour recolours every renderer using it,
// which is how themes repaint a level.
class Material {
public:
    std::string name;
    Color color = Color::white();
    float emission = 0.0f;    // 0 = lit, 1 = fully self-lit
    float glossiness = 0.2f;  // highlight strength
    bool transparent = false;

    Material() = default;
    Material(std::string name_, Color color_) : name(std::move(name_)), color(color_) {}
};
using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}
