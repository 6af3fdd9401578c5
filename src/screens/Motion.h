#pragma once
#include "platform/tween/Tween.h"

class Component;
class Transform;

// The screens' shared motion vocabulary: pop-in, bump and the endless attention pulse, on nodes
// the screens checked when they woke.
struct Motion {
    // Shows the node, sets its scale to 0 and grows it back to 1 (ease OutBack).
    static Tween PopIn(Transform* node, float duration = 0.25f);
    // Stops the node's tweens, resets its scale to 1 and punches it, so that bumps in quick
    // succession never add up.
    static Tween Bump(Transform* node, float amount, float duration = 0.25f);
    // Scales the node to `scale` and back for ever.
    static Tween Pulse(Transform* node, float scale, float duration, Ease ease);
    // Shows or hides a node, or a component's object.
    static void SetShown(Transform* node, bool shown);
    static void SetShown(Component* part, bool shown);
    static bool Shown(const Transform* node);
    // Sets a uniform scale.
    static void SetScale(Transform* node, float scale);
};
