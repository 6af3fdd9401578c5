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
    // Turned to the camera (upright on the screen, never mirrored) instead of lying in the
    // object's plane; `rise` lifts it by world units so a label on the floor stands on it.
    bool faceCamera = false;
    float rise = 0.0f;
    // Above 0: the text is drawn smaller where its widest line would be wider than this (world
    // units), so a long value stays inside its gate's opening.
    float maxWidth = 0.0f;
    // A ring of this colour around the glyphs (none while its alpha is 0), so white text reads
    // over a light frame or the sky as well.
    Color outline = Color::clear();
};
