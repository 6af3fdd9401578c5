/*
 * Assembles labels, button captions and a press-taking shade from scene nodes, adding the UI
 * component to each node and setting whether it takes presses. Labels made here are bold and have
 * raycastTarget off, so they leave a press to the button or panel they lie on.
 */
#include "content/PanelWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace PanelWidgets {

Label* TextLabel(std::string_view name, Transform* parent, std::string_view text, float fontSize,
                 Vector2 position, Vector2 size, Color color, Vector2 anchor) {
    auto* label = Node(name, parent, position, size, anchor)->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = true;
    label->raycastTarget = false;
    return label;
}

Label* Untranslated(Label* label) {
    // An object holds one tag, so this replaces an earlier one; the label is returned so that the
    // call can wrap its creation.
    label->gameObject()->tag = "IgnoreTranslate";
    return label;
}

Label* Caption(Button* button, std::string_view text, float fontSize) {
    RectTransform* rect = RectTransform::Create("text", button->transform());
    rect->Stretch(16, 0, 16, 0);
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->raycastTarget = false;
    return label;
}

Image* Blocker(Transform* parent, Color color) {
    RectTransform* rect = RectTransform::Create("back", parent);
    rect->Stretch();
    Image* image = Picture(rect, "", color);
    image->raycastTarget = true;
    // A selectable under the press keeps it from the world's input sampler.
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Equal colours keep the shade from changing its look while it is pressed.
    button->pressedColor = button->normalColor;
    return image;
}

}  // namespace PanelWidgets
