#pragma once
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/UiPainter.h"
#include "platform/ui/UiDrawList.h"

class GameObject;

// Draws every canvas of the scene as the UI's draw list gives it: images with their sprites and
// fills, labels, and a pressed control (with everything on it) shrunk a little under the finger.
class UiRenderer {
public:
    void Draw(UiPainter& painter);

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
