#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "content/ScreenWidgets.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class Button;
class Image;
class Label;
class RectTransform;
class Transform;

// Building blocks of the settings, rating and developer panels. Positions are canvas units from
// the anchor (the parent's centre unless given); decorations ignore presses.
namespace PanelWidgets {

constexpr Color kDim = Color::Hex(0x0b0e1c, 0.7f);
constexpr Color kCard = Color::Hex(0x1c2240, 0.96f);
constexpr Color kRow = Color::Hex(0x2e3766);
// The screens' button colours, deep enough for white text.
constexpr Color kBlue = ScreenWidgets::Palette::blue;
constexpr Color kGreen = ScreenWidgets::Palette::green;
constexpr Color kGold = Color::Hex(0xffc93c);
constexpr Color kGrey = Color::Hex(0xffffff, 0.18f);
constexpr Color kWhite = Color::white();
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};

// The same as the screens'.
using ScreenWidgets::Icon;
using ScreenWidgets::MakeButton;
using ScreenWidgets::Node;
using ScreenWidgets::Picture;

Label* TextLabel(std::string_view name, Transform* parent, std::string_view text, float fontSize,
                 Vector2 position, Vector2 size, Color color = kWhite, Vector2 anchor = kCentre);
// Tags the label so that the translation leaves it alone (numbers, symbols, developer texts).
Label* Untranslated(Label* label);
// A caption named "text" filling the button, a little inset.
Label* Caption(Button* button, std::string_view text, float fontSize);
// A full-screen shade that takes every press, so that a tap beside a panel's buttons reaches
// neither what lies under the panel nor the game.
Image* Blocker(Transform* parent, Color color = kDim);

}  // namespace PanelWidgets
