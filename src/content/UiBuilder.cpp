/*
 * Creates plain UI nodes under a given parent and returns them for further setup. AddButton puts
 * the picture and the click handling on one object and takes its caption from AddLabel.
 */
#include "content/UiBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace UiBuilder {

RectTransform* Panel(std::string_view name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(std::string(name), parent);
    rect->Stretch();
    return rect;
}

Label* AddLabel(Transform* parent, std::string_view name, std::string_view text, Vector2 position,
                Vector2 size, float fontSize) {
    RectTransform* rect = RectTransform::Create(std::string(name), parent);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    // Lets a press on the text go through to what lies under it, such as a button's picture.
    label->raycastTarget = false;
    return label;
}

Button* AddButton(Transform* parent, std::string_view name, std::string_view caption,
                  Vector2 position, Vector2 size, std::function<void()> onClick) {
    RectTransform* rect = RectTransform::Create(std::string(name), parent);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = Color{0.2f, 0.6f, 1.0f, 1.0f};
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Calling an empty std::function throws, so a button without a handler gets no listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The caption's font is half the button's height: a height of 120 gives 60.
    AddLabel(rect->transform(), "text", caption, Vector2::zero(), size, size.y * 0.5f);
    return button;
}

}  // namespace UiBuilder
