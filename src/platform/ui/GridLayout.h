#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiAlignment.h"

class RectTransform;

// Places the active children of its node in cells, row by row from the upper left. Each child
// gets the cell's size and top-left anchors; inactive children are skipped and take no cell.
// The layout reruns only when the children, their activity or the node's size change, so tweens
// on a laid-out child are not fought every frame.
class GridLayout : public Component {
public:
    SABRE_COMPONENT(GridLayout, Component);
    enum class Constraint { Flexible, FixedColumnCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    bool enabled = true;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits inside the padded rectangle.
    UiAlignment childAlignment = UiAlignment::UpperLeft;

    // Columns used for the current size and settings (at least 1).
    int columnCount() const;
    // Lays out now, whether or not anything changed.
    void Layout();
    // Lays out when something changed since the last layout.
    void LayoutIfChanged();

    GridLayout();
    ~GridLayout() override;
    // A digest of every grid's own settings, so a skipped layout pass still notices a grid whose
    // fields were changed directly.
    static uint64_t SettingsDigest();
    // Every grid that exists, templates included, in creation order.
    static const std::vector<GridLayout*>& All();

private:
    // Feeds every value the layout depends on to `f`, in a fixed order.
    template <typename F>
    void VisitSignature(F&& f) const;
    std::vector<float> Signature() const;
    bool SignatureChanged() const;
    std::vector<RectTransform*> ActiveChildren() const;

    std::vector<float> last_;
};
