/*
 * Turns the collected list of interface items into painter calls, one image or one text at a time,
 * in list order. For each item, Draw builds a transform, lets PressedTransform shrink it when the
 * item lies on a pressed control, and passes it on with a fill from FillOf or a style from
 * StyleOf. The press cache is shared by the items of one Draw and emptied before the first of
 * them, so no answer outlives its frame.
 */
#include "platform/backend/gl/UiRenderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr float kPressedScale = 0.94f;

// An image that is not filled returns early with the defaults, method None and amount 1, whatever
// its other fill settings say.
UiFill FillOf(const Image& image) {
    UiFill f;
    if (!image.filled()) return f;
    f.amount = image.fillAmount();
    f.clockwise = image.fillClockwise;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            f.method = UiFillMethod::Horizontal;
            f.origin = image.fillOrigin == Image::Right ? 1 : 0;
            break;
        case Image::FillMethod::Vertical:
            f.method = UiFillMethod::Vertical;
            f.origin = image.fillOrigin == Image::Top ? 1 : 0;
            break;
        case Image::FillMethod::Radial360:
            f.method = UiFillMethod::Radial;
            // The painter counts sides from the top, clockwise.
            switch (image.fillOrigin) {
                case Image::RadialTop:
                    f.origin = 0;
                    break;
                case Image::RadialRight:
                    f.origin = 1;
                    break;
                case Image::RadialBottom:
                    f.origin = 2;
                    break;
                default:
                    // Whatever is not top, right or bottom counts as side 3, the left one going
                    // clockwise from the top.
                    f.origin = 3;
                    break;
            }
            break;
    }
    return f;
}

// Sorts the alignment point into three bands per axis, split at 0.25 and 0.75. The y axis runs up,
// so a point of (0, 1) gives Left and Top, while 0.5 gives Center and Middle.
void AlignmentOf(UiAlignment a, UiTextStyle& style) {
    Vector2 p = AlignmentPoint(a);
    style.align = p.x < 0.25f ? UiAlign::Left : p.x > 0.75f ? UiAlign::Right : UiAlign::Center;
    style.valign = p.y > 0.75f ? UiVAlign::Top : p.y < 0.25f ? UiVAlign::Bottom : UiVAlign::Middle;
}
}  // namespace

UiTextStyle UiRenderer::StyleOf(const Label& label, Color color) {
    UiTextStyle style;
    style.size = label.fontSize;
    style.color = color;
    style.bold = label.bold;
    style.wrap = label.wrap;
    style.lineSpacing = label.lineSpacing;
    AlignmentOf(label.alignment, style);
    // Light text gets a soft drop shadow so it reads over the bright world as well.
    float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    // Pure yellow has a luma of 0.89 and gets the shadow, pure green has 0.59 and does not. The
    // factor color.a makes the shadow fade together with its text.
    if (luma > 0.75f) style.shadow = Color(0.05f, 0.07f, 0.15f, 0.35f * color.a);
    if (label.outline) style.outline = Color(0.08f, 0.09f, 0.2f, 0.85f * color.a);
    return style;
}

// Returns true when it has changed the transform, and leaves it alone otherwise.
bool UiRenderer::PressedTransform(const GameObject* node, UiPainter::Transform2D& t) {
    // The nearest selectable on the node or above it decides; walks are cached per frame.
    std::vector<const GameObject*> walked;
    Press found{false, {}};
    for (const GameObject* o = node; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        auto cached = pressCache_.find(o);
        // A cached answer already covers everything above that node, so the walk can stop here.
        if (cached != pressCache_.end()) {
            found = cached->second;
            break;
        }
        walked.push_back(o);
        if (auto* s = o->GetComponent<Selectable>()) {
            if (s->pressed() && s->IsInteractable())
                if (RectTransform* r = s->rectTransform()) {
                    UiRect rect = r->rect();
                    found = {true, r->localToScreen().Apply(rect.center())};
                }
            // The walk ends at the first selectable even if it is not pressed, so a pressed
            // control further up does not shrink what lies on this one.
            break;
        }
    }
    // Negative answers are stored too, so later siblings stop at their common parent.
    for (const GameObject* o : walked) pressCache_[o] = found;
    if (!found.pressed) return false;
    // Scaling the origin's offset and both axes by one factor shrinks the item evenly about the
    // control's centre. With the centre at x 200 and the origin at 100, the new origin is 200 -
    // 100 * 0.94 = 106.
    t.origin = found.center + (t.origin - found.center) * kPressedScale;
    t.xAxis = t.xAxis * kPressedScale;
    t.yAxis = t.yAxis * kPressedScale;
    return true;
}

void UiRenderer::Draw(UiPainter& painter) {
    UiDrawList::Collect(items_);
    pressCache_.clear();
    for (const UiDrawItem& item : items_) {
        UiPainter::Transform2D t{item.toScreen.origin, item.toScreen.axisX, item.toScreen.axisY};
        PressedTransform(item.node, t);
        Vector2 min = item.rect.min(), max = {item.rect.xMax(), item.rect.yMax()};
        if (item.image) {
            const Image& image = *item.image;
            const UiSprite* sprite =
                image.sprite.empty() ? nullptr : painter.sprites().Find(image.sprite);
            if (sprite && image.preserveAspect && sprite->height > 0) {
                // Fit the picture's shape inside the rectangle, centred.
                float aspect = sprite->width / sprite->height;
                Vector2 size = max - min, c = (min + max) * 0.5f;
                // The side that runs out first sets the size. A square picture in a 200 by 100 box
                // compares 2 with 1, takes the height and becomes 100 by 100, leaving 50 pixels
                // free on each side.
                Vector2 fit = size.x / size.y > aspect ? Vector2{size.y * aspect, size.y}
                                                       : Vector2{size.x, size.x / aspect};
                min = c - fit * 0.5f;
                max = c + fit * 0.5f;
            }
            painter.Image(t, min, max, sprite, item.color, FillOf(image));
        } else if (item.label) {
            const Label& label = *item.label;
            painter.Text(t, min, max, label.text, StyleOf(label, item.color));
        }
    }
}
