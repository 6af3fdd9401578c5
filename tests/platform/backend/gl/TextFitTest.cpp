// Every text of every screen in every language, laid out with the real fonts at the narrowest
// phone screens: it must fit its box, and not by shrinking below what a phone can read.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/UiPainter.h"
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

UiTextStyle StyleOf(const Label& label) {
    UiTextStyle style;
    style.size = label.fontSize;
    style.bold = label.bold;
    style.wrap = label.wrap;
    style.lineSpacing = label.lineSpacing;
    return style;
}
}  // namespace

TEST(TextFitTest, EveryTextFitsItsBoxInEveryLanguageOnTheNarrowestPhones) {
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
            for (const UiDrawItem& item : UiDrawList::Collect()) {
                if (!item.label || item.label->text.empty()) continue;
                const Label& label = *item.label;
                UiTextStyle style = StyleOf(label);
                auto fit = UiPainter::Fit(fonts.Get(label.bold), FontAtlas::Decode(label.text),
                                          style, item.rect.width, item.rect.height);
                float pixels = fit.size * item.pixelScale;
                if (fit.fits && pixels >= kSmallestPixels - 0.01f) continue;
                std::ostringstream why;
                why << PathOf(item.node) << " \"" << label.text << "\" (" << language << ", "
                    << screen.width << "x" << screen.height
                    << "): " << (fit.fits ? "" : "does not fit, ") << "drawn at " << pixels
                    << " px";
                if (reported.insert(PathOf(item.node) + language).second)
                    ADD_FAILURE() << why.str();
            }
        }
    }
}
#endif
