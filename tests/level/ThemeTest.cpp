/*
 * Colours shared materials from a list of five palettes and checks which palette is picked and
 * what is put back when the theme is destroyed. SetUp gives the materials their starting colours,
 * creates the Theme and fills its palettes with distinct grays. Tests then set the level and the
 * shift and call UpdateColors, which writes the chosen palette into the materials.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/Theme.h"
#include "platform/scene/Scene.h"

namespace {
Color Gray(int i) { return Color(i / 10.0f, i / 10.0f, i / 10.0f); }

class ThemeTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (auto* m : {&box, &cut, &player, &road, &path}) *m = MakeMaterial("m", Color::white());
        obstacleMaterial = MakeMaterial("obstacle", Color::white());
        box->color = Color::red();
        path->color = Color::green();
        WakeScope wake;  // materials in place before it remembers their colours
        theme = NewObject("Theme")->AddComponent<Theme>();
        theme->boxMaterial = box;
        theme->cutMaterial = cut;
        theme->playerMaterial = player;
        theme->roadMaterial = road;
        theme->pathMaterial = path;
        theme->obstacleMaterial = obstacleMaterial;
        theme->obstacle = Color::yellow();
        for (int i = 0; i < 5; ++i) {
            Color c = Gray(i);
            // Each part gets half the brightness of the one before, so a colour sent to the wrong
            // material shows up in any palette but the all-black first.
            theme->palettes.push_back({c, c * 0.5f, c * 0.25f, c * 0.125f, c * 0.0625f});
        }
    }
    void TearDown() override {
        // The shift is static and would otherwise carry over into the next test.
        Theme::shift = 0;
        LevelFixture::TearDown();
    }
    MaterialRef box, cut, player, road, path, obstacleMaterial;
    Theme* theme = nullptr;
};
}  // namespace

TEST_F(ThemeTest, PaletteCyclesWithLevelAndShift) {
    struct Case {
        int level, shift, palette;
    };
    // The palette is level plus shift, wrapped to five: 12 + 3 = 15 gives 0, and -1 wraps round to
    // 4 instead of going negative.
    for (const Case& c : {Case{0, 0, 0}, Case{5, 0, 0}, Case{7, 0, 2}, Case{0, 1, 1},
                          Case{0, -1, 4}, Case{12, 3, 0}}) {
        SetLevel(c.level);
        Theme::shift = c.shift;
        theme->UpdateColors();
        Color expected = Gray(c.palette);
        EXPECT_EQ(box->color, expected) << c.level << " " << c.shift;
        EXPECT_EQ(cut->color, expected * 0.5f);
        EXPECT_EQ(player->color, expected * 0.25f);
        EXPECT_EQ(road->color, expected * 0.125f);
        EXPECT_EQ(path->color, expected * 0.0625f);
    }
}

TEST_F(ThemeTest, PaletteInUseIsACopy) {
    SetLevel(1);
    theme->UpdateColors();
    // Editing the list after UpdateColors must reach neither the palette in use nor the material.
    theme->palettes[1].box = Color::black();
    EXPECT_EQ(theme->palette.box, Gray(1));
    EXPECT_EQ(box->color, Gray(1));
}

TEST_F(ThemeTest, DestroyingRestoresTheFiveButNotTheObstacle) {
    EXPECT_EQ(obstacleMaterial->color, Color::yellow());  // set once, when created
    SetLevel(3);
    theme->UpdateColors();
    DestroyImmediate(theme->gameObject());
    EXPECT_EQ(box->color, Color::red());
    EXPECT_EQ(path->color, Color::green());
    // White is what SetUp gave these three, while box and path had colours of their own to return
    // to.
    for (auto* m : {&cut, &player, &road}) EXPECT_EQ((*m)->color, Color::white());
    EXPECT_EQ(obstacleMaterial->color, Color::yellow());
}

TEST_F(ThemeTest, NewPaletteIsAllZeros) {
    // Alpha is zero as well, so the default is not opaque black.
    Palette blank;
    for (Color c : {blank.box, blank.cut, blank.player, blank.road, blank.path})
        EXPECT_EQ(c, Color(0, 0, 0, 0));
}
