/*
 * Hit-tests a screen point against the canvas trees. The walk collects hits in drawing order,
 * RaycastAll reverses them, and Raycast takes the first. SelectableFor is a separate step that
 * climbs from a hit node to the control that handles it.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// Appends hits in drawing order (back to front).
void Collect(Transform* t, Vector2 screen, Canvas* canvas, CanvasGroup::Effect effect,
             std::vector<UiHit>& hits) {
    GameObject* object = t->gameObject();
    if (!object->activeInHierarchy() || object->isTemplate()) return;
    effect = CanvasGroup::Apply(object, effect);
    // A node that lets presses through adds no hit itself, but its children are still tested with
    // their own combined effect.
    if (effect.blocksRaycasts && effect.alpha > 0.0f) {
        for (const auto& c : object->components()) {
            auto* graphic = c->As<Graphic>();
            if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            RectTransform* rect = graphic->rectTransform();
            if (rect && rect->ContainsScreenPoint(screen)) {
                hits.push_back({object, graphic, canvas});
                // One hit per node is enough, even when several of its graphics contain the point.
                break;
            }
        }
    }
    for (Transform* child : t->children()) Collect(child, screen, canvas, effect, hits);
}
}  // namespace

std::vector<UiHit> UiRaycaster::RaycastAll(Vector2 screen) {
    std::vector<UiHit> hits;
    for (Canvas* canvas : Canvas::All())
        Collect(canvas->transform(), screen, canvas, CanvasGroup::Effect(), hits);
    // What is drawn last lies on top, so reversing puts the topmost hit first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UiHit UiRaycaster::Raycast(Vector2 screen) {
    std::vector<UiHit> hits = RaycastAll(screen);
    return hits.empty() ? UiHit() : hits.front();
}

Selectable* UiRaycaster::SelectableFor(GameObject* node) {
    for (GameObject* o = node; o;) {
        // A disabled selectable is passed over and the climb goes on to the parent.
        for (const auto& c : o->components())
            if (auto* s = c->As<Selectable>(); s && s->isActiveAndEnabled()) return s;
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}
