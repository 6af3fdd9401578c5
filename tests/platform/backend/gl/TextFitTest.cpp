// Every text of every screen in every language, laid out with the real fonts at the narrowest
// phone screens: it must fit its box, not by shrinking below what a phone can read, and stand
// out from the solid picture it is drawn on.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/UiPainter.h"
#include "platform/backend/gl/UiRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDrawList.h"

namespace {
constexpr float kSmallestPixels = 11.0f;  // CSS pixels: a phone screen 360 wide is 360 of them

// Every screen at once, at the size it was laid out for: pop-ins start at scale 0 and pulses
// swell past 1, but no screen is built at any scale but 1.
void ShowAll(Transform* node) {
    node->gameObject()->SetActive(true);
    node->setLocalScale(Vector3::one());
    for (Transform* child : node->children()) ShowAll(child);
}

std::string PathOf(const GameObject* node) {
    std::string path = node->name;
    for (Transform* t = node->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// WCAG's relative luminance and contrast ratio.
float Luminance(Color c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool Inside(const UiDrawItem& item, Vector2 point) {
    // The corners go round the rectangle; a point inside is on the same side of every edge.
    for (int i = 0; i < 4; ++i) {
        Vector2 a = item.corners[i], b = item.corners[(i + 1) % 4];
        if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) > 0.0f) return false;
    }
    return true;
}

bool OnOrUnder(const GameObject* node, const GameObject* ancestor) {
    for (const Transform* t = node->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The solid picture a label is drawn on (on its own node or a parent's, under its middle), if
// there is one: a text over the world or a see-through backing has no one colour to be
// measured against.
const UiDrawItem* SolidBehind(const std::vector<UiDrawItem>& items, size_t labelAt) {
    const UiDrawItem& label = items[labelAt];
    Vector2 middle = (label.corners[0] + label.corners[2]) * 0.5f;
    for (size_t i = labelAt; i-- > 0;) {
        const UiDrawItem& item = items[i];
        if (!item.image || !OnOrUnder(label.node, item.node) || !Inside(item, middle)) continue;
        return item.color.a >= 0.95f ? &item : nullptr;
    }
    return nullptr;
}

// The developer panel is in English for developers only.
bool Developers(const GameObject* node) { return PathOf(node).rfind("Canvas/Cheats", 0) == 0; }

}  // namespace

TEST(TextFitTest, EveryTextFitsItsBoxAndReadsInEveryLanguageOnTheNarrowestPhones) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Bake());
    ASSERT_TRUE(fonts.AddMore() || fonts.hasMore());
    const char* languages[] = {"en", "ru", "de", "fr", "es", "pt", "it", "tr", "pl", "uk"};
    const struct { int width, height; } screens[] = {{360, 740}, {430, 932}};
    std::set<std::string> reported;
    for (const auto& screen : screens) {
        for (const char* language : languages) {
            GameFixture::Options options;
            options.language = language;
            options.screenWidth = screen.width;
            options.screenHeight = screen.height;
            GameFixture game(options);
            game.Step(2);
            for (Canvas* canvas : Canvas::All()) ShowAll(canvas->transform());
            Canvas::UpdateAllLayouts();
            std::vector<UiDrawItem> items = UiDrawList::Collect();
            for (size_t at = 0; at < items.size(); ++at) {
                const UiDrawItem& item = items[at];
                if (!item.label || item.label->text.empty() || Developers(item.node)) continue;
                const Label& label = *item.label;
                UiTextStyle style = UiRenderer::StyleOf(label, item.color);
                auto fit = UiPainter::Fit(fonts.Get(label.bold), FontAtlas::Decode(label.text),
                                          style, item.rect.width, item.rect.height);
                float pixels = fit.size * item.pixelScale;
                // AA: 4.5 to 1, or 3 to 1 for large text (24 px, or 18.66 px bold).
                // An outlined text reads over anything.
                const UiDrawItem* behind = label.outline ? nullptr : SolidBehind(items, at);
                bool large = pixels >= (label.bold ? 18.66f : 24.0f);
                float contrast = behind ? Contrast(item.color, behind->color) : 21.0f;
                bool readable = contrast >= (large ? 3.0f : 4.5f) - 0.005f;
                if (fit.fits && pixels >= kSmallestPixels - 0.01f && readable) continue;
                std::ostringstream why;
                why << PathOf(item.node) << " \"" << label.text << "\" (" << language << ", "
                    << screen.width << "x" << screen.height
                    << "): " << (fit.fits ? "" : "does not fit, ") << "drawn at " << pixels
                    << " px";
                if (!readable) why << ", contrast " << contrast << " on " << PathOf(behind->node);
                if (reported.insert(PathOf(item.node) + language).second)
                    ADD_FAILURE() << why.str();
            }
        }
    }
}
#endif
