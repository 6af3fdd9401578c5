/*
 * Flattens the live canvases into a list of node records and prints that list as indented text or
 * as JSON lines. Both printers start from Describe, which runs a layout pass and then walks each
 * canvas depth first, so every call takes a new snapshot. Parents come before their children, and
 * canvases follow drawing order.
 */
#include "platform/ui/UiDump.h"

#include <cstdio>

#include "platform/json/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"

namespace {
// flatAbove and groups are passed by value, so what one branch accumulates never leaks into its
// siblings.
void Walk(Transform* t, const std::string& parentPath, int depth, bool flatAbove,
          CanvasGroup::Effect groups, std::vector<UiNodeInfo>& out) {
    GameObject* o = t->gameObject();
    groups = CanvasGroup::Apply(o, groups);
    Vector3 scale = t->localScale();
    // Zero x or y scale hides the whole subtree, while info.scale stays local: a child may print
    // scale 1,1 and still be hidden.
    bool flat = flatAbove || scale.x == 0.0f || scale.y == 0.0f;

    UiNodeInfo info;
    info.path = parentPath.empty() ? o->name : parentPath + "/" + o->name;
    info.aliases = UiPaths::AliasesOf(o);
    info.depth = depth;
    info.active = o->activeInHierarchy();
    // Only group alpha counts here. A graphic whose own alpha is 0 is still listed as shown, with
    // alpha=0.
    info.shown = info.active && !flat && groups.alpha > 0.0f;
    info.scale = scale;
    info.alpha = groups.alpha;
    // Later checks override earlier ones: an object with both an Image and a Slider is listed as
    // Slider.
    info.kind = o->GetComponent<Canvas>() ? "Canvas" : "Node";
    if (auto* g = o->GetComponent<Graphic>()) {
        info.kind = g->kind();
        info.alpha *= g->alpha();
    }
    if (auto* label = o->GetComponent<Label>()) info.text = label->text;
    if (auto* image = o->GetComponent<Image>(); image && image->filled()) {
        info.hasFill = true;
        info.fillAmount = image->fillAmount();
    }
    if (auto* s = o->GetComponent<Selectable>()) {
        info.kind = s->kind();
        info.selectable = true;
        info.interactable = s->IsInteractable();
    }
    if (auto* slider = o->GetComponent<Slider>()) {
        info.hasValue = true;
        info.value = slider->value();
    }
    // Copied before the move empties info. A reference into out would not do, since the
    // recursion's push_back can reallocate it.
    std::string path = info.path;
    out.push_back(std::move(info));
    for (Transform* child : t->children()) Walk(child, path, depth + 1, flat, groups, out);
}

// Keeps four significant digits, so 0.33333 gives 0.3333 and 12346 gives 1.235e+04.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}
}  // namespace

std::vector<UiNodeInfo> UiDump::Describe() {
    Canvas::UpdateAllLayouts();
    std::vector<UiNodeInfo> out;
    for (Canvas* canvas : Canvas::All())
        Walk(canvas->transform(), "", 0, false, CanvasGroup::Effect(), out);
    return out;
}

std::string UiDump::Text() {
    std::string out;
    for (const UiNodeInfo& n : Describe()) {
        out += std::string(n.depth * 2, ' ') + n.path + " [" + n.kind + "] " +
               (n.shown ? "shown" : "hidden");
        out += " scale=" + Number(n.scale.x) + "," + Number(n.scale.y);
        out += " alpha=" + Number(n.alpha);
        if (n.hasFill) out += " fill=" + Number(n.fillAmount);
        if (n.hasValue) out += " value=" + Number(n.value);
        if (n.selectable) out += n.interactable ? " interactable" : " not-interactable";
        if (!n.text.empty()) out += " text=" + Json::Quote(n.text);
        for (const std::string& alias : n.aliases) out += " as=" + alias;
        out += "\n";
    }
    return out;
}

std::string UiDump::JsonLines() {
    std::string out;
    for (const UiNodeInfo& n : Describe()) {
        out += "{\"path\":" + Json::Quote(n.path) + ",\"kind\":" + Json::Quote(n.kind) +
               ",\"active\":" + (n.active ? "true" : "false") +
               ",\"shown\":" + (n.shown ? "true" : "false") + ",\"scale\":[" + Number(n.scale.x) +
               "," + Number(n.scale.y) + "," + Number(n.scale.z) + "]" +
               ",\"alpha\":" + Number(n.alpha);
        // Keys that don't apply are left out, so a label with empty text looks the same as a node
        // without a label.
        if (!n.text.empty()) out += ",\"text\":" + Json::Quote(n.text);
        if (n.hasFill) out += ",\"fill\":" + Number(n.fillAmount);
        if (n.hasValue) out += ",\"value\":" + Number(n.value);
        if (n.selectable)
            out += std::string(",\"interactable\":") + (n.interactable ? "true" : "false");
        if (!n.aliases.empty()) {
            out += ",\"aliases\":[";
            for (size_t i = 0; i < n.aliases.size(); ++i)
                out += (i ? "," : "") + Json::Quote(n.aliases[i]);
            out += "]";
        }
        out += "}\n";
    }
    return out;
}
