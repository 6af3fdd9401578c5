#pragma once
#include <vector>

#include "platform/math/Vector.h"

class Canvas;
class GameObject;
class Graphic;
class Selectable;

struct UiHit {
    GameObject* node = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return node != nullptr; }
};

// Finds the raycast-target graphics under a screen point. Honours rotation and scale (a
// zero-scale node catches nothing), inactive objects, disabled graphics, and canvas groups that
// do not block raycasts or have zero alpha. Later siblings and higher canvases are on top.
class UiRaycaster {
public:
    // The topmost hit, or an empty one.
    static UiHit Raycast(Vector2 screen);
    // Every hit, topmost first.
    static std::vector<UiHit> RaycastAll(Vector2 screen);
    // The selectable that handles a press on `node`: the nearest enabled one on it or above.
    static Selectable* SelectableFor(GameObject* node);
};
