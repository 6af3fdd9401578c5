#include "runner/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"

namespace {
// The sampler alone on a 1080 × 1920 screen, fed through the injected input.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Install(app);
        Input::SetScreenSize(1080, 1920);
        EventSystem::Install(app);
        Control::down = Control::stay = false;
        Control::touch = {};
        NewObject("Control")->AddComponent<Control>();
    }
    // One frame; returns the flags as "D" (down), "S" (stay) or "-".
    std::string Frame() {
        in.NextFrame();
        app.Step(1 / 60.f);
        EXPECT_FALSE(Control::down && Control::stay);
        return Control::down ? "D" : Control::stay ? "S" : "-";
    }

    Application app;
    InjectingInputSource& in = Input::injector();
};
}  // namespace

// Each row: what the finger or mouse does in successive frames, and the flags seen.
TEST_F(ControlTest, PointerPhasesGiveDownOnceThenStay) {
    struct Row {
        const char* name;
        std::vector<void (*)(InjectingInputSource&)> frames;
        std::string flags;
    };
    auto begin = [](InjectingInputSource& i) { i.TouchBegin(1, {500, 800}); };
    auto move = [](InjectingInputSource& i) { i.TouchMove(1, {520, 800}); };
    auto still = [](InjectingInputSource&) {};
    auto end = [](InjectingInputSource& i) { i.TouchEnd(1, {520, 800}); };
    auto cancel = [](InjectingInputSource& i) { i.TouchCancel(1); };
    auto click = [](InjectingInputSource& i) { i.Click({300, 300}); };
    auto press = [](InjectingInputSource& i) { i.MousePress({300, 300}); };
    auto release = [](InjectingInputSource& i) { i.MouseRelease({300, 300}); };
    const Row rows[] = {
        {"held finger, still then moving", {begin, still, still, move, end, still}, "DSSS--"},
        {"cancelled touch", {begin, still, cancel, still}, "DS--"},
        {"tap within one frame", {begin, end, still}, "D--"},
        {"mouse click within one frame", {click, still}, "D-"},
        {"mouse held", {press, still, release, still}, "DS--"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string seen;
        for (auto step : row.frames) {
            step(in);
            seen += Frame();
        }
        EXPECT_EQ(seen, row.flags);
    }
}

TEST_F(ControlTest, TouchWinsOverTheMouseAndPositionsAreClampedIntoTheScreen) {
    in.MousePress({100, 100});
    in.TouchBegin(3, {700, 900});
    Frame();
    EXPECT_EQ(Control::touch, Vector3(700, 900, 0));
    in.TouchMove(3, {1500, -40});
    Frame();
    EXPECT_EQ(Control::touch, Vector3(1080, 0, 0));
    in.TouchEnd(3, {1500, -40});
    Frame();
    Frame();
    // The finger is gone: the held mouse drives the flags again, also beyond the window.
    in.MouseMove({-20, 2500});
    EXPECT_EQ(Frame(), "S");
    EXPECT_EQ(Control::touch, Vector3(0, 1920, 0));
}

TEST_F(ControlTest, HeldScreenAndSelectedControlHideThePointer) {
    int panel = 0, dim = 0;
    in.TouchBegin(1, {200, 300});
    Frame();
    TouchOwners::Take(&panel, "panel");
    TouchOwners::Take(&dim, "dim");
    in.TouchMove(1, {400, 300});
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(Control::touch, Vector3(200, 300, 0));  // kept from the last open frame
    // Each owner gives back only its own hold, however often it lets go.
    TouchOwners::Release(&panel);
    TouchOwners::Release(&panel);
    EXPECT_EQ(Frame(), "-");
    EXPECT_FALSE(Control::active());
    // The last one lets go under the held finger: the hold begins now, once.
    TouchOwners::Release(&dim);
    EXPECT_EQ(Frame(), "D");
    EXPECT_EQ(Control::touch, Vector3(400, 300, 0));
    EXPECT_EQ(Frame(), "S");

    // A control takes the selection while the finger is down (a press on a button does that).
    GameObject* button = NewObject("button");
    EventSystem::current()->SetSelectedGameObject(button);
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(Frame(), "-");
    EventSystem::current()->SetSelectedGameObject(nullptr);
    EXPECT_EQ(Frame(), "S");
}
