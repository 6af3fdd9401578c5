/*
 * Builds the screens' UI nodes from small steps: Node or Fill makes a RectTransform, Picture or
 * TextOn puts a graphic on it, and the larger helpers combine these. Picture and TextOn both
 * switch raycastTarget off, and MakeButton switches it back on for its own image. Nothing is
 * remembered here; the returned pointer is the caller's means of changing a component afterwards.
 */
#include "content/ScreenWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace ScreenWidgets {

RectTransform* Node(std::string_view name, Transform* parent, Vector2 position, Vector2 size,
                    Vector2 anchor) {
    RectTransform* rect = RectTransform::Create(std::string(name), parent);
    // Equal minimum and maximum anchors pin the node to one point, so the size delta is its whole
    // size and not a margin against the parent.
    rect->SetAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return rect;
}

RectTransform* Fill(std::string_view name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(std::string(name), parent);
    rect->Stretch();
    return rect;
}

Image* Picture(RectTransform* node, std::string_view sprite, Color color) {
    auto* image = node->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* Icon(std::string_view name, Transform* parent, std::string_view sprite, Color color,
            Vector2 position, Vector2 size, Vector2 anchor) {
    Image* image = Picture(Node(name, parent, position, size, anchor), sprite, color);
    // Set here and not in Picture, so backdrops and button images stretch to their box while icons
    // keep their shape.
    image->preserveAspect = true;
    return image;
}

Label* TextOn(RectTransform* node, std::string_view text, float fontSize, Color color, bool bold) {
    auto* label = node->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->wrap = false;
    label->raycastTarget = false;
    return label;
}

Label* Text(std::string_view name, Transform* parent, std::string_view text, float fontSize,
            Color color, Vector2 position, Vector2 size, Vector2 anchor, bool bold) {
    return TextOn(Node(name, parent, position, size, anchor), text, fontSize, color, bold);
}

Button* MakeButton(std::string_view name, Transform* parent, std::string_view sprite, Color color,
                   Vector2 position, Vector2 size, std::function<void()> onClick, Vector2 anchor) {
    RectTransform* rect = Node(name, parent, position, size, anchor);
    Image* image = Picture(rect, sprite, color);
    // Picture has just turned presses off. Captions and icons ignore them too, so without this
    // line the button could not be pressed.
    image->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Calling an empty std::function throws, so an empty handler is never added as a listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Label* Caption(Button* button, std::string_view text, float fontSize, Color color) {
    return TextOn(Fill("text", button->transform()), text, fontSize, color);
}

Image* Backdrop(std::string_view name, Transform* parent, Color color) {
    return Picture(Fill(name, parent), "", color);
}

Slider* Pointer(std::string_view name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform* rect = Node(name, parent, position, size);
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    slider->setInteractable(false);
    slider->dragEnabled = false;
    RectTransform* handle = RectTransform::Create("handle", rect->transform());
    // Anchored to the slider's top-left corner, so the 26 units lift the handle above the top
    // edge.
    handle->SetAnchors({0, 1}, {0, 1});
    handle->setSizeDelta({70, 60});
    handle->setAnchoredPosition({0, 26});
    Image* arrow = Picture(handle, "triangle", Palette::white);
    arrow->preserveAspect = true;
    // The triangle points up; the pointer looks down at the bar.
    handle->transform()->setLocalEulerAngles({0, 0, 180});
    // The handle is handed over only when it is complete, and the visuals are updated after that,
    // when the slider has something to place.
    slider->handleRect.Reset(handle);
    slider->UpdateVisuals();
    return slider;
}

}  // namespace ScreenWidgets
