/*
 * Places a node's active children in a grid of equal cells and avoids repeating the work when
 * nothing relevant has changed. Layout stores a signature of its inputs in last_, and
 * LayoutIfChanged replays the same visit against it, so both must go through VisitSignature.
 * Separately, each grid registers itself in a shared list on construction and leaves it on
 * destruction; SettingsDigest hashes that list into one number.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<GridLayout*>& Grids() {
    static std::vector<GridLayout*> grids;
    return grids;
}
}  // namespace

GridLayout::GridLayout() { Grids().push_back(this); }
GridLayout::~GridLayout() {
    auto& g = Grids();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

const std::vector<GridLayout*>& GridLayout::All() { return Grids(); }

uint64_t GridLayout::SettingsDigest() {
    // FNV-1a over the raw settings, two 32-bit fields to a 64-bit word: each step is one-to-one
    // in both the digest and the word, so a change to any single setting always shows.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t word) { h = (h ^ word) * 1099511628211ull; };
    auto bits = [](float v) {
        uint32_t word;
        // Copies the bit pattern rather than the value, so 0.0 and -0.0 give different digests
        // although SignatureChanged treats them as equal.
        std::memcpy(&word, &v, sizeof word);
        return word;
    };
    auto join = [](uint32_t high, uint32_t low) { return uint64_t{high} << 32 | low; };
    for (const GridLayout* g : Grids()) {
        mix(join(bits(g->cellSize.x), bits(g->cellSize.y)));
        mix(join(bits(g->spacing.x), bits(g->spacing.y)));
        mix(join(bits(g->padding.left), bits(g->padding.right)));
        mix(join(bits(g->padding.top), bits(g->padding.bottom)));
        mix(join(static_cast<uint32_t>(g->constraint), static_cast<uint32_t>(g->constraintCount)));
        mix(join(static_cast<uint32_t>(g->childAlignment), g->enabled ? 1u : 0u));
    }
    return h;
}

std::vector<RectTransform*> GridLayout::ActiveChildren() const {
    std::vector<RectTransform*> out;
    // Active by their own flag, so the grid is right the moment its node is shown.
    for (Transform* child : transform()->children()) {
        GameObject* o = child->gameObject();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (auto* rect = RectTransform::Of(o)) out.push_back(rect);
    }
    return out;
}

int GridLayout::columnCount() const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    auto* self = RectTransform::Of(gameObject());
    float inner = self ? self->rect().width - padding.left - padding.right : 0.0f;
    float step = cellSize.x + spacing.x;
    // A step of zero or less would divide by zero or give a meaningless count.
    if (step <= 0.0f) return 1;
    // n columns need n cells but only n - 1 gaps, so one extra gap is added before dividing. With
    // inner 320, cells of 100 and spacing 10, 330 / 110 gives 3. The small term keeps a quotient
    // that rounds to just under 3 from dropping to 2.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

// A new input to Layout must be added here too, or changing it will not trigger a layout. Child
// pivots are included because cell positions depend on them.
template <typename F>
void GridLayout::VisitSignature(F&& f) const {
    auto* self = RectTransform::Of(gameObject());
    UiRect r = self ? self->rect() : UiRect{};
    for (float v : {r.width, r.height, cellSize.x, cellSize.y, spacing.x, spacing.y, padding.left,
                    padding.right, padding.top, padding.bottom, float(constraint),
                    float(constraintCount), float(childAlignment)})
        f(v);
    // The same children as ActiveChildren, without building the list.
    for (Transform* t : transform()->children()) {
        GameObject* o = t->gameObject();
        if (!o->activeSelf() || o->destroyed()) continue;
        auto* child = RectTransform::Of(o);
        if (!child) continue;
        // Ids split in halves: a float holds 24 bits exactly.
        uint64_t id = child->instanceId();
        for (float v : {float(id & 0xFFFFFF), float((id >> 24) & 0xFFFFFF), child->pivot().x,
                        child->pivot().y})
            f(v);
    }
}

std::vector<float> GridLayout::Signature() const {
    std::vector<float> s;
    VisitSignature([&s](float v) { s.push_back(v); });
    return s;
}

// Compared in place: the check runs on every layout pass and must not allocate.
bool GridLayout::SignatureChanged() const {
    size_t i = 0;
    bool changed = false;
    VisitSignature([&](float v) {
        if (changed) return;
        // NaN never equals itself, so a NaN input makes every check report a change.
        if (i >= last_.size() || !(last_[i] == v)) changed = true;
        ++i;
    });
    // Catches a shorter sequence: when the last child is removed, all compared values still match,
    // but i ends four short of the stored size.
    return changed || i != last_.size();
}

void GridLayout::LayoutIfChanged() {
    if (SignatureChanged()) Layout();
}

void GridLayout::Layout() {
    // Stored before the early returns, so a grid without children is not laid out again on every
    // check.
    last_ = Signature();
    auto* self = RectTransform::Of(gameObject());
    if (!self) return;
    std::vector<RectTransform*> children = ActiveChildren();
    if (children.empty()) return;

    UiRect r = self->rect();
    float innerWidth = r.width - padding.left - padding.right;
    float innerHeight = r.height - padding.top - padding.bottom;
    int count = static_cast<int>(children.size());
    // Capped at the child count so that alignment works on the columns really filled: two children
    // with room for five are centred as a block of two. Both values are at least 1 here, so the
    // divisions below are sound.
    int columns = std::min(columnCount(), count);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    float blockWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    Vector2 align = AlignmentPoint(childAlignment);
    // Measured from the upper-left corner, y growing downwards.
    float left = padding.left + (innerWidth - blockWidth) * align.x;
    // An align.y of 1 leaves the block at the top padding, and 0 puts all the spare height above
    // it. If the block is taller than the space, the spare height is negative and the block
    // overflows by the same rule.
    float top = padding.top + (innerHeight - blockHeight) * (1.0f - align.y);

    for (int i = 0; i < count; ++i) {
        RectTransform* child = children[i];
        float x = left + (i % columns) * (cellSize.x + spacing.x);
        float y = top + (i / columns) * (cellSize.y + spacing.y);
        child->SetAnchors({0, 1}, {0, 1});
        child->setSizeDelta(cellSize);
        Vector2 p = child->pivot();
        // Converts the cell's upper-left corner to the child's pivot, with y negated because the
        // anchor is the parent's top edge and local y grows upwards. For cells of 100 without gaps
        // or padding, child 4 of a 3-column grid has x = 100 and y = 100, so a centred pivot lands
        // at (150, -150).
        child->setAnchoredPosition({x + p.x * cellSize.x, -(y + (1.0f - p.y) * cellSize.y)});
    }
}
