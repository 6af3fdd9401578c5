#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/algorithm/Sort.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t nextOrder = 1;

bool HostsGrid(const GameObject* object) {
    for (const GridLayout* grid : GridLayout::All())
        if (grid->gameObject() == object) return true;
    return false;
}

// Pre-order, so a grid sees its own rectangle settled before it places its children.
// Each node's rectangle is handed down, so the walk stays linear in the number of nodes.
void LayoutTree(Transform* t, const UiRect* parentRect) {
    GameObject* object = t->gameObject();
    RectTransform* rect = RectTransform::Of(object);
    GridLayout* grid = nullptr;
    // Only an object that one of the few grids names holds a grid: the casts are left for those.
    if (HostsGrid(object))
        for (const auto& c : object->components())
            if ((grid = c->As<GridLayout>())) break;
    UiRect own;
    if (rect) own = rect->ReconcileWithin(parentRect);
    if (grid && grid->enabled) grid->LayoutIfChanged();
    for (Transform* child : t->children()) LayoutTree(child, rect ? &own : nullptr);
}
}  // namespace

Canvas::Canvas() : order_(nextOrder++) { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Canvas* Canvas::Create(const std::string& name) {
    RectTransform* rect = RectTransform::Create(name, nullptr);
    auto* canvas = rect->gameObject()->AddComponent<Canvas>();
    canvas->UpdateLayout();
    return canvas;
}

float Canvas::ScaleFactorFor(Vector2 reference, Vector2 screen, ScaleMode mode, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    if (mode == ScaleMode::Expand) return std::min(byWidth, byHeight);
    // Blending in log space treats halving and doubling alike.
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp(std::log(byWidth) * (1 - t) + std::log(byHeight) * t);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

Vector2 Canvas::size() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->size() : Vector2::zero();
}

void Canvas::UpdateLayout() {
    if (Fit()) LayoutTree(transform(), nullptr);
}

bool Canvas::Fit() {
    GameObject* object = gameObject();
    if (!object) return false;
    RectTransform* rect = RectTransform::Of(object);
    if (!rect) rect = object->AddComponent<RectTransform>();

    Vector2 screen{float(Input::screenWidth()), float(Input::screenHeight())};
    ScaleMode mode = expandWhenLandscape && screen.x > screen.y ? ScaleMode::Expand : scaleMode;
    scaleFactor_ = ScaleFactorFor(referenceResolution, screen, mode, matchWidthOrHeight);
    Transform* t = object->transform();
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
    // Only on change: writing a transform invalidates every cached world pose below it.
    if (t->parent()) {
        Log::Warning("Canvas '" + object->name + "' must be a root object; moved to the root");
        t->SetParent(nullptr, false);
    }
    if (!(t->localPosition() == centre)) t->setLocalPosition(centre);
    if (!(t->localScale() == scale)) t->setLocalScale(scale);
    if (!(t->localRotation() == Quaternion::identity()))
        t->setLocalRotation(Quaternion::identity());
    if (rect->anchorMin() != Vector2{0.5f, 0.5f} || rect->anchorMax() != Vector2{0.5f, 0.5f})
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rect->pivot() != Vector2{0.5f, 0.5f}) rect->setPivot({0.5f, 0.5f});
    Vector2 units = screen / scaleFactor_;
    if (rect->sizeDelta() != units) rect->setSizeDelta(units);
    return true;
}

void Canvas::UpdateAllLayouts() {
    // A pass changes nothing when no node, size or screen changed since the last one; the run
    // calls this every frame, so skipping matters.
    struct Stamp {
        uint64_t scene = 0, hierarchy = 0, layout = 0, grids = 0;
        int width = 0, height = 0;
        size_t canvases = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp last;
    Scene* scene = Scene::current();
    Stamp now{scene ? scene->id() : 0,
              scene ? scene->layoutHierarchyGeneration() : 0,
              RectTransform::layoutGeneration(),
              GridLayout::SettingsDigest(),
              Input::screenWidth(),
              Input::screenHeight(),
              Registry().size()};
    if (now == last) return;
    Stamp rectsOnly = last;
    rectsOnly.layout = now.layout;
    if (now == rectsOnly) {
        // Only anchors, pivots or sizes changed, and those settle their own subtrees at once
        // (a slider's fill moves every frame of a run): just the grids may have to follow.
        static std::vector<GridLayout*> grids;
        for (Canvas* canvas : Ordered()) {
            if (!canvas->Fit()) continue;
            grids.clear();
            const Transform* root = canvas->transform();
            for (GridLayout* grid : GridLayout::All()) {
                if (grid->destroyed() || !grid->enabled) continue;
                const Transform* t = grid->transform();
                while (t->parent()) t = t->parent();
                if (t == root) grids.push_back(grid);
            }
            // Outer grids first, as the tree walk would have them. An insertion sort: stable,
            // and no buffer to allocate for the few grids there are.
            auto depth = [](const GridLayout* g) {
                int d = 0;
                for (const Transform* t = g->transform(); t->parent(); t = t->parent()) ++d;
                return d;
            };
            for (size_t i = 1; i < grids.size(); ++i)
                for (size_t j = i; j > 0 && depth(grids[j]) < depth(grids[j - 1]); --j)
                    std::swap(grids[j], grids[j - 1]);
            for (GridLayout* grid : grids) grid->LayoutIfChanged();
        }
    } else {
        for (Canvas* canvas : Ordered()) canvas->UpdateLayout();
    }
    // The pass itself may have moved nodes; stamp what it left.
    now.hierarchy = scene ? scene->layoutHierarchyGeneration() : 0;
    now.layout = RectTransform::layoutGeneration();
    last = now;
}

const std::vector<Canvas*>& Canvas::Ordered() {
    static std::vector<Canvas*> out;
    out.clear();
    for (Canvas* c : Registry())
        if (!c->destroyed() && c->gameObject() && !c->gameObject()->isTemplate()) out.push_back(c);
    // Creation orders are unique, so a plain sort (which needs no buffer) keeps ties stable.
    Sort::Pointers(out, [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

std::vector<Canvas*> Canvas::All() { return Ordered(); }
