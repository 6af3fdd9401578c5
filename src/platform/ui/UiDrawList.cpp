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
void Tint(Transform* t) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    for (Selectable* s : o->GetComponents<Selectable>()) s->ApplyTint();
    for (Transform* child : t->children()) Tint(child);
}

void Collect(const Canvas* canvas, Transform* t, CanvasGroup::Effect groups,
             std::vector<UiDrawItem>& out) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy() || o->isTemplate()) return;
    groups = CanvasGroup::Apply(o, groups);
    if (groups.alpha > 0.0f) {
        for (const auto& c : o->components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            RectTransform* rect = graphic->rectTransform();
            if (!rect) continue;
            UiDrawItem item;
            item.canvas = canvas;
            item.node = o;
            item.graphic = graphic;
            item.image = dynamic_cast<const Image*>(graphic);
            item.label = dynamic_cast<const Label*>(graphic);
            item.toScreen = rect->localToScreen();
            item.rect = rect->rect();
            item.corners = rect->screenCorners();
            item.groupAlpha = groups.alpha;
            item.color = graphic->color * graphic->tint();
            item.color.a *= groups.alpha;
            item.pixelScale = item.toScreen.axisY.magnitude();
            out.push_back(item);
        }
    }
    for (Transform* child : t->children()) Collect(canvas, child, groups, out);
}
}  // namespace

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    Canvas::UpdateAllLayouts();
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* canvas : canvases) Tint(canvas->transform());
    for (Canvas* canvas : canvases)
        ::Collect(canvas, canvas->transform(), CanvasGroup::Effect(), out);
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> out;
    Collect(out);
    return out;
}
