#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"

class GameObject;

struct UiPressResult {
    bool ok = false;
    std::string error;  // why the press was refused
    Vector2 position;   // where the press goes, in screen pixels
    explicit operator bool() const { return ok; }
};

// Names UI controls so that tests, the simulator and scripts can reach them. Content registers
// controls as "Owner/name" ("FailState/revive", "Cheats/SwordMinus"). Paths that are not
// registered are looked up by node names: each segment names a node below the previous one, at
// any depth, so "FailState/revive" finds a node "revive" anywhere under "FailState", and the full
// path from the canvas ("Canvas/FailState/Panel/revive") works as well.
class UiPaths {
public:
    static void Register(const std::string& path, GameObject* node);
    static void Unregister(const std::string& path);
    static void Clear();
    static const std::map<std::string, Handle<GameObject>>& registered();

    // Registered first, then by node names (inactive nodes included); null when nothing matches.
    static GameObject* Find(const std::string& path);
    // The names from the canvas root down to `node`.
    static std::string PathOf(const GameObject* node);
    // Registered paths that lead to `node`.
    static std::vector<std::string> AliasesOf(const GameObject* node);

    // Whether a press at the control's centre would reach it: it exists, is shown (active, no
    // zero scale, no zero-alpha group above), is an interactable button or slider, lies on the
    // screen and is not covered by another raycast target.
    static UiPressResult CanPress(const std::string& path);
    // CanPress, then presses with the mouse at the control's centre through the injecting input
    // source: down in the next frame, up in the frame after (so a button clicks after two
    // frames). A refusal is logged as a warning and nothing is queued.
    static UiPressResult Press(const std::string& path);
};
