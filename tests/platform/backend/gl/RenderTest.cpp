// Screenshots of the desktop game under Xvfb, checked for what a broken renderer gets wrong: a
// frame of one colour, a road missing its palette colour, a caption whose glyphs never appear.
// It needs the windowed game, so it builds into its own program (sabre-desktop-tests, made by
// apps/desktop/CMakeLists.txt); inside the unit-test binary this file is empty.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "GameFixture.h"
#include "level/Theme.h"
#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"

namespace {
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// The screen box [x0, x1) x [y0, y1) in fractions of the frame, y from the top.
struct Box {
    float x0, y0, x1, y1;
};

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Renders with the real game; false (with the log in `log`) when it did not produce a picture.
// The consent dialog answers itself half a second in, so the game has the screen after that.
bool Render(const std::string& args, const std::string& png, const std::string& save,
            std::string& log) {
    std::string logFile = png + ".log";
    std::string display = std::getenv("DISPLAY") ? "" : "xvfb-run -a -s '-screen 0 1280x1200x24' ";
    std::string command = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " + display +
                          Quote(SABRE_DESKTOP_PATH) + " --save " + Quote(save) +
                          " --consent accept --screenshot " + Quote(png) + " " + args + " >" +
                          Quote(logFile) + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status == 0;
}

Shot Load(const std::string& png) {
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &s.width, &s.height, &channels, 4);
    if (data) {
        s.rgba.assign(data, data + size_t(s.width) * s.height * 4);
        stbi_image_free(data);
    }
    return s;
}

size_t DistinctColors(const Shot& s) {
    std::set<unsigned> seen;
    for (size_t i = 0; i + 3 < s.rgba.size(); i += 4)
        seen.insert(unsigned(s.rgba[i]) << 16 | unsigned(s.rgba[i + 1]) << 8 | s.rgba[i + 2]);
    return seen.size();
}

// Share of the box's pixels that show `c` lit from above: each channel the colour times one
// light level (0.82 to 1.04), give or take a little, so shading passes and another hue (or plain
// white for a light palette) does not.
float ShareOfColor(const Shot& s, Box b, Color c) {
    int hits = 0, total = 0;
    for (int y = int(b.y0 * s.height); y < int(b.y1 * s.height); ++y)
        for (int x = int(b.x0 * s.width); x < int(b.x1 * s.width); ++x, ++total) {
            const unsigned char* p = s.at(x, y);
            bool match = false;
            for (float k = 0.82f; k <= 1.04f && !match; k += 0.02f) {
                match = true;
                for (int ch = 0; ch < 3 && match; ++ch) {
                    float want = std::min(1.0f, (&c.r)[ch] * k) * 255.0f;
                    match = std::fabs(p[ch] - want) <= 14.0f;
                }
            }
            hits += match;
        }
    return total ? float(hits) / total : 0.0f;
}

// Pixels that stand out from the box's typical brightness, as glyphs do from what is behind them.
int ContrastPixels(const Shot& s, Box b) {
    std::vector<int> luma;
    for (int y = int(b.y0 * s.height); y < int(b.y1 * s.height); ++y)
        for (int x = int(b.x0 * s.width); x < int(b.x1 * s.width); ++x) {
            const unsigned char* p = s.at(x, y);
            luma.push_back((p[0] * 30 + p[1] * 59 + p[2] * 11) / 100);
        }
    if (luma.empty()) return 0;
    std::vector<int> sorted = luma;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    int median = sorted[sorted.size() / 2];
    int count = 0;
    for (int l : luma) count += std::abs(l - median) > 40;
    return count;
}

Color RoadColorOfLevel(int level) {
    GameFixture game({{"Level", level}});
    game.Step();
    Theme* theme = FindObjectOfType<Theme>();
    return theme && theme->roadMaterial ? theme->roadMaterial->color : Color::clear();
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(SABRE_DESKTOP_PATH, X_OK) != 0) GTEST_SKIP() << "no desktop game built";
        if (!std::getenv("DISPLAY") && !OnPath("xvfb-run"))
            GTEST_SKIP() << "no display and no xvfb-run: install xvfb (scripts/setup)";
    }
    Shot Take(const std::string& name, const std::string& args, int level) {
        std::string png = folder.path() + "/" + name + ".png", log;
        std::string save = folder.path() + "/save-" + name;
        if (level > 0) {
            FileStore store(save);
            store.Set("Level", level);
            store.Flush();
        }
        bool ok = Render(args, png, save, log);
        EXPECT_TRUE(ok) << "sabre " << args << " failed:\n" << log;
        Shot shot = Load(png);
        EXPECT_GT(shot.width, 0) << "no picture at " << png << "\n" << log;
        return shot;
    }
    TempFolder folder;
};

const Box kBottomCentre{0.3f, 0.72f, 0.7f, 0.88f};
const Box kCaption{0.25f, 0.05f, 0.75f, 0.16f};

struct Case {
    std::string name;
    std::string args;
    int level;
    bool caption;  // the level caption is up (the menu); a run puts the world behind that box
};

// Share of pixels that differ clearly between two frames of the same size.
float ChangedShare(const Shot& a, const Shot& b) {
    if (a.width != b.width || a.height != b.height) return 1.0f;
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
        changed += d > 30;
    }
    return float(changed) / (a.rgba.size() / 4);
}

TEST_F(RenderTest, MenuAndRunFramesShowTheRoadAndTheCaption) {
    std::ofstream(folder.path() + "/run.txt")
        << "1.0 down 540 500\n1.3 move 620 500\n1.9 move 420 500\n2.5 move 640 500\n";
    const std::string run = "--at 3.2 --input " + folder.path() + "/run.txt";
    // Level 0 has a light road; the ninth level's palette has a dark one.
    const Case cases[] = {
        {"menu", "--at 1", 0, true},
        {"menu-tall", "--at 1 --size 480x1040", 0, true},  // 9:19.5
        {"run", run, 0, false},
        {"run-dark-road", run, 8, false},
    };
    std::vector<Shot> shots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Color road = RoadColorOfLevel(c.level);
        ASSERT_GT(road.a, 0.0f) << "level " << c.level << " has no road colour";
        Shot shot = Take(c.name, c.args, c.level);
        if (shot.width == 0) continue;
        EXPECT_GT(DistinctColors(shot), 200u) << "the frame is (nearly) one colour";
        EXPECT_GT(ShareOfColor(shot, kBottomCentre, road), 0.2f)
            << "the road colour (" << road.r << ", " << road.g << ", " << road.b
            << ") is missing near the bottom centre";
        if (c.caption) {
            EXPECT_GT(ContrastPixels(shot, kCaption), 150) << "no caption glyphs at the top";
        }
        shots.push_back(std::move(shot));
    }
    // Running moves the camera and the runner: a renderer stuck on its first frame fails here.
    if (shots.size() == 4) {
        EXPECT_GT(ChangedShare(shots[0], shots[2]), 0.1f);
    }
}

TEST_F(RenderTest, ConsentDialogWaitsOverTheGameWithItsButtons) {
    Shot shot = Take("consent", "--consent none --at 1", 0);
    if (shot.width == 0) return;
    const Box accept{0.56f, 0.43f, 0.84f, 0.475f}, title{0.2f, 0.17f, 0.8f, 0.23f};
    EXPECT_GT(ShareOfColor(shot, accept, Color::Hex(0x35c46a)), 0.8f) << "no accept button";
    EXPECT_GT(ContrastPixels(shot, title), 150) << "no title";
}

// A small icon is drawn many texels per pixel; on an edge pixel the multisampled frame takes the
// picture at the pixel's centre, outside the quad, so a thin gutter let the picture's neighbour
// in the atlas show: a grey mark under the settings panel's close cross at this size.
TEST_F(RenderTest, SmallIconsShowNothingOfTheirNeighboursInTheAtlas) {
    std::ofstream(folder.path() + "/settings.txt") << "1.0 press Info/settings\n";
    Shot shot =
        Take("settings", "--size 390x844 --at 2.2 --input " + folder.path() + "/settings.txt", 3);
    if (shot.width == 0) return;
    const Box belowCross{0.826f, 0.254f, 0.877f,
                         0.2607f};  // inside the close button, under the cross
    EXPECT_EQ(ContrastPixels(shot, belowCross), 0) << "marks under the close cross";
}
}  // namespace
#endif
