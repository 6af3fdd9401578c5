#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

class Button;
class Label;
class RectTransform;
class Transform;

// Small helpers for building UI trees at scene assembly. Positions and sizes are canvas units
// relative to the parent's centre unless anchors are set afterwards.
namespace UiBuilder {
// A node that fills its parent.
RectTransform* Panel(std::string_view name, Transform* parent);
Label* AddLabel(Transform* parent, std::string_view name, std::string_view text, Vector2 position,
                Vector2 size, float fontSize = 64.0f);
// A button with an image (its raycast target) and a caption label named "text".
Button* AddButton(Transform* parent, std::string_view name, std::string_view caption,
                  Vector2 position, Vector2 size, std::function<void()> onClick);
}  // namespace UiBuilder
