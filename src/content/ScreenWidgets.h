#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/UiAlignment.h"

class Button;
class Image;
class Label;
class RectTransform;
class Slider;
class Transform;

// Building blocks of the screens' node trees. Positions are canvas units from the anchor (the
// parent's centre unless given); every decoration ignores presses, so only buttons take them.
namespace ScreenWidgets {

// The screens' colours. The buttons' are deep enough that white text on them keeps a contrast
// of 4.5 to 1.
namespace Palette {
constexpr Color panel = Color::Hex(0x1c2240, 0.86f);
constexpr Color panelLight = Color::Hex(0x2e3766, 0.92f);
constexpr Color green = Color::Hex(0x23853c);
constexpr Color blue = Color::Hex(0x1f6ae0);
constexpr Color orange = Color::Hex(0xb85500);
constexpr Color red = Color::Hex(0xd8283c);
constexpr Color yellow = Color::Hex(0xffd34d);
constexpr Color gold = Color::Hex(0xffc93c);
constexpr Color white = Color::white();
constexpr Color dim = Color::Hex(0x0b0e1c, 0.55f);
}  // namespace Palette

// Top-centre, bottom-centre and the corners, for `anchor`.
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

RectTransform* Node(std::string_view name, Transform* parent, Vector2 position, Vector2 size,
                    Vector2 anchor = kCenter);
// A node filling its parent.
RectTransform* Fill(std::string_view name, Transform* parent);
// An image on the node (sprite "" is a plain rectangle).
Image* Picture(RectTransform* node, std::string_view sprite, Color color);
// A node holding just an image.
Image* Icon(std::string_view name, Transform* parent, std::string_view sprite, Color color,
            Vector2 position, Vector2 size, Vector2 anchor = kCenter);
Label* Text(std::string_view name, Transform* parent, std::string_view text, float fontSize,
            Color color, Vector2 position, Vector2 size, Vector2 anchor = kCenter,
            bool bold = true);
// A text on a node that already exists (after its background image, so it draws on top).
Label* TextOn(RectTransform* node, std::string_view text, float fontSize, Color color,
              bool bold = true);
// A button drawn with `sprite` in `color`; `onClick` may be empty.
Button* MakeButton(std::string_view name, Transform* parent, std::string_view sprite, Color color,
                   Vector2 position, Vector2 size, std::function<void()> onClick,
                   Vector2 anchor = kCenter);
// A caption named "text" filling the button.
Label* Caption(Button* button, std::string_view text, float fontSize, Color color = Palette::white);
// A full-screen backdrop that does not take presses.
Image* Backdrop(std::string_view name, Transform* parent, Color color);
// A horizontal pointer over a bar: the handle is a triangle riding above the bar's top edge.
// Shows a value only: it takes no presses.
Slider* Pointer(std::string_view name, Transform* parent, Vector2 position, Vector2 size);

}  // namespace ScreenWidgets
