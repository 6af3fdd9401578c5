/*
 * Flattens the canvas trees into a list of draw items, parents before children. The recursive walk
 * passes the accumulated group effect and the parent's rectangle down, and each enabled graphic
 * copies the results into its own item. Tints are applied during the same walk, so collecting also
 * changes the state of selectables.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// One walk hands the groups' effect and the parent's rectangle down, so nothing is resolved
// twice. A selectable tints its graphic before the graphic is listed (same node or below).
void Collect(const Canvas* canvas, Transform* t, CanvasGroup::Effect groups,
             const UiRect* parentRect, std::vector<UiDrawItem>& out) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy() || o->isTemplate()) return;
    groups = CanvasGroup::Apply(o, groups);
    RectTransform* rect = nullptr;
    // Runs over all components before any graphic is listed, so a selectable that comes after its
    // graphic still tints it in time.
    for (const auto& c : o->components()) {
        if (!rect) rect = c->As<RectTransform>();
        if (auto* s = c->As<Selectable>()) s->ApplyTint(groups.interactable);
    }
    UiRect own;
    if (rect) own = rect->RectWithin(parentRect);
    // A transparent group only stops this node's graphics; the children are still visited and
    // tinted.
    if (rect && groups.alpha > 0.0f) {
        UiAffine toScreen = rect->localToScreen();
        for (const auto& c : o->components()) {
            auto* graphic = c->As<Graphic>();
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.canvas = canvas;
            item.node = o;
            item.graphic = graphic;
            item.image = graphic->As<Image>();
            item.label = graphic->As<Label>();
            item.toScreen = toScreen;
            item.rect = own;
            item.corners = {
                toScreen.Apply({own.xMin(), own.yMin()}), toScreen.Apply({own.xMin(), own.yMax()}),
                toScreen.Apply({own.xMax(), own.yMax()}), toScreen.Apply({own.xMax(), own.yMin()})};
            // Already multiplied into the colour's alpha below, so applying both would fade the
            // graphic twice.
            item.groupAlpha = groups.alpha;
            item.color = graphic->color * graphic->tint();
            item.color.a *= groups.alpha;
            item.pixelScale = toScreen.axisY.magnitude();
            out.push_back(item);
        }
    }
    // Below a node without a rectangle the children get null, not the rectangle of a more distant
    // ancestor.
    for (Transform* child : t->children())
        Collect(canvas, child, groups, rect ? &own : nullptr, out);
}
}  // namespace

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    // Clearing first lets a caller reuse one vector from frame to frame.
    out.clear();
    for (Canvas* canvas : Canvas::All())
        ::Collect(canvas, canvas->transform(), CanvasGroup::Effect(), nullptr, out);
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> out;
    Collect(out);
    return out;
}
