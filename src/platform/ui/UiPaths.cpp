/*
 * Finds UI nodes by registered path or by node names, and simulates mouse presses on them. Find
 * looks in the shared registry first and then searches the canvases. CanPress builds on it and
 * runs its checks in a fixed order, so the first failure gives the error text. Press queues input
 * only after CanPress has accepted the path.
 */
#include "platform/ui/UiPaths.h"

#include <cmath>
#include <deque>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

namespace {
// Created on first use, so it is ready even if something registers during static initialisation.
std::map<std::string, Handle<GameObject>>& Registry() {
    static std::map<std::string, Handle<GameObject>> paths;
    return paths;
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    // Empty segments are dropped, so "a//b/" gives "a" and "b". At the last segment slash becomes
    // the size, which puts start past the end and stops the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

GameObject* Parent(const GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Nodes named `name` strictly below `t`, nearest first.
std::vector<Transform*> Below(Transform* t, const std::string& name) {
    // A queue makes the search breadth first, which is what puts the nearest nodes first.
    std::vector<Transform*> out;
    std::deque<Transform*> queue(t->children().begin(), t->children().end());
    while (!queue.empty()) {
        Transform* next = queue.front();
        queue.pop_front();
        if (next->gameObject()->name == name) out.push_back(next);
        for (Transform* c : next->children()) queue.push_back(c);
    }
    return out;
}

// Backtracks: for "A/b/c" with two nodes "b", if the nearer one has no "c" below it, the other is
// tried. Returns the starting node once all segments are used up.
GameObject* Match(Transform* from, const std::vector<std::string>& segments, size_t i) {
    if (i == segments.size()) return from->gameObject();
    for (Transform* t : Below(from, segments[i]))
        if (GameObject* found = Match(t, segments, i + 1)) return found;
    return nullptr;
}

std::string Point(Vector2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

UiPressResult Refuse(const std::string& path, const std::string& why) {
    UiPressResult r;
    r.error = "'" + path + "' " + why;
    return r;
}
}  // namespace

void UiPaths::Register(const std::string& path, GameObject* node) {
    if (!node) {
        Log::Warning("UiPaths::Register: no node for '" + path + "'");
        return;
    }
    // Registering a path again replaces its earlier node.
    Registry()[path] = Handle<GameObject>(node);
}

void UiPaths::Unregister(const std::string& path) { Registry().erase(path); }
void UiPaths::Clear() { Registry().clear(); }
const std::map<std::string, Handle<GameObject>>& UiPaths::registered() { return Registry(); }

GameObject* UiPaths::Find(const std::string& path) {
    auto it = Registry().find(path);
    // An entry whose handle no longer leads to a node doesn't end the lookup; the path is then
    // tried as node names.
    if (it != Registry().end() && it->second) return it->second.get();
    std::vector<std::string> segments = Split(path);
    if (segments.empty()) return nullptr;
    for (Canvas* canvas : Canvas::All()) {
        Transform* root = canvas->transform();
        // The first segment may name the canvas itself. If that finds nothing, the same segment is
        // looked for below the canvas, so paths may leave the canvas name out.
        if (root->gameObject()->name == segments[0])
            if (GameObject* found = Match(root, segments, 1)) return found;
        if (GameObject* found = Match(root, segments, 0)) return found;
    }
    return nullptr;
}

std::string UiPaths::PathOf(const GameObject* node) {
    std::string path;
    // Stops at the nearest canvas, whose name is included, so a nested canvas starts its own path.
    for (const GameObject* o = node; o; o = Parent(o)) {
        path = path.empty() ? o->name : o->name + "/" + path;
        if (o->GetComponent<Canvas>()) break;
    }
    return path;
}

std::vector<std::string> UiPaths::AliasesOf(const GameObject* node) {
    std::vector<std::string> out;
    for (auto& [path, handle] : Registry())
        if (handle.get() == node) out.push_back(path);
    return out;
}

UiPressResult UiPaths::CanPress(const std::string& path) {
    GameObject* node = Find(path);
    if (!node) return Refuse(path, "does not name a UI node");
    // The centre and the raycast below depend on current rectangles, so the layout is brought up
    // to date first.
    Canvas::UpdateAllLayouts();
    if (!node->GetComponentInParent<Canvas>()) return Refuse(path, "is not under a canvas");

    // Report the outermost cause: that is the node a test has to show.
    const GameObject* inactive = nullptr;
    const GameObject* flat = nullptr;
    // Climbs to the root without stopping early; each match overwrites the one before, which
    // leaves the outermost.
    for (const GameObject* o = node; o; o = Parent(o)) {
        if (!o->activeSelf()) inactive = o;
        Vector3 s = o->transform()->localScale();
        if (s.x == 0.0f || s.y == 0.0f) flat = o;
    }
    if (inactive) return Refuse(path, "is hidden: '" + PathOf(inactive) + "' is inactive");
    if (flat) return Refuse(path, "is hidden: '" + PathOf(flat) + "' has zero scale");
    CanvasGroup::Effect groups = CanvasGroup::Resolve(node);
    if (groups.transparentAt)
        return Refuse(path, "is hidden: the canvas group on '" + PathOf(groups.transparentAt) +
                                "' has zero alpha");

    auto* control = node->GetComponent<Selectable>();
    if (!control) return Refuse(path, "is not a button or slider");
    // Tested before the raycast, because SelectableFor passes over disabled selectables and the
    // refusal would then blame a covering node.
    if (!control->enabled())
        return Refuse(path, "is disabled (its " + std::string(control->kind()) +
                                " component is switched off)");
    if (!control->interactable()) return Refuse(path, "is not interactable");
    if (!groups.interactable)
        return Refuse(path, "is not interactable: a canvas group above it forbids it");
    if (!groups.blocksRaycasts)
        return Refuse(path, "ignores presses: a canvas group above it lets them through");
    RectTransform* rect = control->rectTransform();
    if (!rect) return Refuse(path, "has no rectangle");

    Vector2 centre = rect->screenCenter();
    // Written as a negated range test so that a NaN centre is refused too. Points on the screen's
    // edge are accepted.
    if (!(centre.x >= 0 && centre.y >= 0 && centre.x <= Input::screenWidth() &&
          centre.y <= Input::screenHeight()))
        return Refuse(path, "is off screen: its centre is at " + Point(centre));
    UiHit hit = UiRaycaster::Raycast(centre);
    Selectable* handler = hit ? UiRaycaster::SelectableFor(hit.node) : nullptr;
    // Compares the selectable that would handle the press, not the node hit, so a label inside a
    // button doesn't count as covering it.
    if (handler != control) {
        if (!hit)
            return Refuse(path, "catches no presses at its centre " + Point(centre) +
                                    " (no raycast target graphic)");
        return Refuse(path, "is covered by '" + PathOf(hit.node) + "' at " + Point(centre));
    }
    UiPressResult ok;
    ok.ok = true;
    ok.position = centre;
    return ok;
}

UiPressResult UiPaths::Press(const std::string& path) {
    UiPressResult result = CanPress(path);
    if (!result) {
        Log::Warning("UI press refused: " + result.error);
        return result;
    }
    InjectingInputSource& in = Input::injector();
    // NextFrame separates the press from the release, so they arrive in different frames.
    in.MousePress(result.position);
    in.NextFrame();
    in.MouseRelease(result.position);
    return result;
}
