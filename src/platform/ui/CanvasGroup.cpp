/*
 * Folds the canvas groups on a node and its ancestors into one effect, starting at the root.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/scene/GameObject.h"

CanvasGroup::Effect CanvasGroup::Apply(const GameObject* node, Effect effect) {
    for (const auto& c : node->components()) {
        auto* group = c->As<CanvasGroup>();
        if (!group || !group->enabled || group->destroyed()) continue;
        // The reset drops everything gathered above, transparentAt included, before this group's
        // own values are applied.
        if (group->ignoreParentGroups) effect = Effect();
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        // The first zero alpha found is kept, so walking from the root makes it the outermost one.
        if (group->alpha <= 0.0f && !effect.transparentAt) effect.transparentAt = node;
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::Resolve(const GameObject* node) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = node; o;) {
        chain.push_back(o);
        const Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    Effect effect;
    // The chain was gathered leaf first; a reset must wipe only what lies above it, so it is read
    // backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Apply(*it, effect);
    return effect;
}
