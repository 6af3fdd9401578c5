#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

// Text placed in the 3D world (gate values, the factor label). Drawn facing the object's -z...+z
// plane, centred on the object, `size` world units high.
class TextMesh : public Component {
public:
    SABRE_COMPONENT(TextMesh, Component);
    std::string text;
    Color color = Color::white();
    float size = 1.0f;
    bool bold = true;
    bool enabled = true;
};
