#pragma once
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/UiPainter.h"
#include "platform/ui/UiDrawList.h"

class GameObject;
class Label;

// Draws every canvas of the scene as the UI's draw list gives it: images with their sprites and
// fills, labels, and a pressed control (with everything on it) shrunk a little under the finger.
class UiRenderer {
public:
    void Draw(UiPainter& painter);
    // How a label is laid out and coloured: its size, weight, wrapping, alignment, and a shadow
    // or outline that lets it read over the world.
    static UiTextStyle StyleOf(const Label& label, Color color);

private:
    // The scale about a pressed control's centre, for a node that lies on one.
    bool PressedTransform(const GameObject* node, UiPainter::Transform2D& t);

    std::vector<UiDrawItem> items_;
    struct Press {
        bool pressed;
        Vector2 center;
    };
    std::unordered_map<const GameObject*, Press> pressCache_;
};
