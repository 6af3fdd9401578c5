#pragma once
#include "platform/scene/Component.h"

class GameObject;

// Fades and gates a whole subtree: alpha multiplies down the tree; a group that is not
// interactable disables the selectables below it; one that does not block raycasts (or has zero
// alpha) lets presses through to what lies beneath.
class CanvasGroup : public Component {
public:
    SABRE_COMPONENT(CanvasGroup, Component);
    bool enabled = true;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts a fresh chain: groups above this one have no effect below it.
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        // The outermost object whose group has zero alpha, if any.
        const GameObject* transparentAt = nullptr;
    };
    // The combined effect of the groups on `node` and its ancestors.
    static Effect Resolve(const GameObject* node);
    // `inherited` (the effect above `node`) combined with the groups on `node`, for tree walks.
    static Effect Apply(const GameObject* node, Effect inherited);
};
