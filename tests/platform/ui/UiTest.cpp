/*
 * Drives the UI layer through injected input and checks selection, clicks, geometry, raycasts,
 * layout, draw lists and dumps. The fixture installs Input and EventSystem on its own Application
 * and then creates a canvas, under which the tests build small node trees with the helpers. For
 * scripted input, events go to the injector, NextFrame closes the batch, and one Step runs the
 * frame that consumes it. Buttons made by the fixture report into a shared vector of names, so
 * tests with several cases clear it between them. Path aliases live in static state outside the
 * fixture and are cleared before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiPaths.h"
#include "platform/ui/UiRaycaster.h"

namespace {
// Reads the selection the way the game's input sampler does: first thing in Update.
class Sampler : public Behaviour {
public:
    // The low order makes this run ahead of behaviours with a higher one, so it sees a press in
    // the same frame only if the event system handled that press before the Update calls.
    int executionOrder() const override { return -100; }
    std::string selected;
    bool down = false;

protected:
    void Update() override {
        // Nothing selected is a normal state and gives a null pointer, recorded as "-" so tests
        // can compare plain strings.
        GameObject* s = EventSystem::current()->currentSelectedGameObject();
        selected = s ? s->name : "-";
        // A mouse press and a touch that has just begun set the same flag, which lets one test
        // body check both devices.
        down = Input::GetMouseButtonDown(0) ||
               (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    }
};

using Frame = std::vector<InputEvent>;
// The move comes first so that the button goes down at `p` and not where the pointer was last.
Frame Press(Vector2 p) { return {InputEvent::MouseMove(p), InputEvent::MouseDown(0)}; }
Frame Move(Vector2 p) { return {InputEvent::MouseMove(p)}; }
// The move and the release share a frame, so a release can land somewhere the pointer never
// visited in an earlier frame.
Frame Release(Vector2 p) { return {InputEvent::MouseMove(p), InputEvent::MouseUp(0)}; }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At this screen size the canvas scale is 1, so one canvas unit is one pixel. Screen()
        // depends on that and is wrong for tests that resize the screen.
        Input::Install(app);
        Input::SetScreenSize(1080, 1920);
        EventSystem::Install(app);
        UiPaths::Clear();
        canvas = Canvas::Create();
    }
    // Aliases refer to objects of this test, so they must not reach the next one.
    void TearDown() override { UiPaths::Clear(); }

    Transform* root() { return canvas->transform(); }
    // A centred node `size` big at canvas position `at`.
    RectTransform* Node(const std::string& name, Vector2 at, Vector2 size,
                        Transform* parent = nullptr) {
        // With an explicit parent, `at` counts from that parent's centre: a child at {0, 100} in a
        // panel at {0, -200} sits at canvas {0, -100}.
        RectTransform* r = RectTransform::Create(name, parent ? parent : root());
        r->setSizeDelta(size);
        r->setAnchoredPosition(at);
        return r;
    }
    Image* Picture(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        return Node(name, at, size, parent)->gameObject()->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, Vector2 at, Transform* parent = nullptr) {
        // The image gives raycasts something to hit. At 200 x 100 a button reaches 100 units
        // sideways and 50 up and down from its centre, so buttons 300 apart vertically don't
        // overlap.
        GameObject* o = Picture(name, at, {200, 100}, parent)->gameObject();
        auto* b = o->AddComponent<Button>();
        // The name is copied into the listener, so a click reports the name given here even if the
        // node is renamed later.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Canvas units to screen pixels on the 1080 x 1920 screen.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{540, 960}; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(1 / 60.f);
    }
    // Plays one frame: all its events arrive together, then a single step handles them.
    void Play(const Frame& frame) {
        for (const InputEvent& e : frame) in.Push(e);
        in.NextFrame();
        Step();
    }
    std::string HitName(Vector2 screen) {
        // A miss yields "-", so hits and misses compare as strings.
        UiHit hit = UiRaycaster::Raycast(screen);
        return hit ? hit.node->name : "-";
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Application app;
    Canvas* canvas = nullptr;
    // Bound while the fixture is constructed, which is before SetUp installs Input on the
    // application.
    InjectingInputSource& in = Input::injector();
    // Button names in the order their clicks arrived.
    std::vector<std::string> clicks;
};
}  // namespace

TEST_F(UiTest, PressSelectsAtOnceAndAPressElsewhereClearsSeenByTheSamplerThatFrame) {
    Button* a = MakeButton("a", {0, 0});
    auto* sampler = NewObject("Control")->AddComponent<Sampler>();
    // `elsewhere` is pixel {940, 1760}: on the screen but far outside the button.
    const Vector2 onA = Screen({0, 0}), elsewhere = Screen({400, 800});
    // Both passes use the same button and the same `clicks`, so the counts add up. The press
    // elsewhere also leaves the second pass starting with nothing selected.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        auto press = [&](Vector2 p) {
            // The touch id must match the one in release, or the end would not belong to this
            // touch.
            touch ? in.TouchBegin(1, p) : in.MousePress(p);
            in.NextFrame();
            Step();
        };
        auto release = [&](Vector2 p) {
            touch ? in.TouchEnd(1, p) : in.MouseRelease(p);
            in.NextFrame();
            Step();
        };
        press(onA);
        EXPECT_EQ(sampler->selected, "a");
        EXPECT_TRUE(sampler->down);
        release(onA);
        EXPECT_EQ(sampler->selected, "a") << "the selection outlives the press";
        press(elsewhere);
        EXPECT_EQ(sampler->selected, "-");
        EXPECT_TRUE(sampler->down);
        release(elsewhere);
    }
    // A click within one frame selects and clicks in that same frame.
    in.Click(onA);
    // Down and up are both queued for this single step, unlike the press and release above, which
    // take a frame each.
    Step();
    EXPECT_EQ(sampler->selected, "a");
    EXPECT_TRUE(sampler->down);
    // One click from the mouse pass, one from the touch pass and one from the single-frame click.
    // The presses elsewhere add none.
    EXPECT_EQ(clicks, std::vector<std::string>({"a", "a", "a"}));
    EXPECT_FALSE(a->pressed()) << "nothing is left held";
    EXPECT_EQ(EventSystem::current()->pressedBy(EventSystem::kMousePointer), nullptr);
}

// A button that is not interactable behaves like empty space for selection: the press takes the
// selection away from `a` and gives it to nobody.
TEST_F(UiTest, PressOnAControlThatCannotTakeItClearsTheSelection) {
    Button* a = MakeButton("a", {0, 0});
    Button* off = MakeButton("off", {0, 300});
    off->setInteractable(false);
    in.Click(Screen({0, 0}));
    Step();
    // Without a selection to lose, the null check further down would prove nothing.
    ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), a->gameObject());
    in.Click(Screen({0, 300}));
    Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(clicks, std::vector<std::string>({"a"}));
}

TEST_F(UiTest, SelectionDropsWhenTheControlIsHiddenOrSwitchedOff) {
    RectTransform* screen = Node("screen", {0, 0}, {1080, 1920});
    // The button is a child of `screen`, so hiding the parent is what must drop the selection.
    Button* a = MakeButton("a", {0, 0}, screen->transform());
    // Asks the event system afresh on each call, so the checks below see a change without a step
    // in between.
    auto selected = [] { return EventSystem::current()->currentSelectedGameObject(); };

    in.Click(Screen({0, 0}));
    Step();
    ASSERT_EQ(selected(), a->gameObject());
    screen->gameObject()->SetActive(false);
    EXPECT_EQ(selected(), nullptr);

    // Shows the screen and selects the button again, so that the second half tests switching off
    // on its own.
    screen->gameObject()->SetActive(true);
    in.Click(Screen({0, 0}));
    Step();
    ASSERT_EQ(selected(), a->gameObject());
    a->setInteractable(false);
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(UiTest, ClickOnlyOnReleaseOverTheButtonWherePressBegan) {
    MakeButton("a", {0, 0});
    MakeButton("b", {0, 300});
    // `off` is pixel {940, 260}, clear of both buttons.
    const Vector2 a = Screen({0, 0}), b = Screen({0, 300}), off = Screen({400, -700});
    struct Case {
        const char* name;
        // Each inner Frame is played as one application step.
        std::vector<Frame> frames;
        std::vector<std::string> clicks;
    };
    // Only the place of the press and the place of the release decide a click: leaving the button
    // and coming back still counts. A cancelled touch never clicks, even though it ends over the
    // button.
    const std::vector<Case> cases = {
        {"release over the same button", {Press(a), Release(a)}, {"a"}},
        {"press on a, release on b", {Press(a), Move(b), Release(b)}, {}},
        {"press on b, release on a", {Press(b), Release(a)}, {}},
        {"release off every button", {Press(a), Release(off)}, {}},
        {"dragged off and back", {Press(a), Move(off), Move(a), Release(a)}, {"a"}},
        {"press off, release over a", {Press(off), Release(a)}, {}},
        {"touch tap", {{InputEvent::TouchBegin(4, a)}, {InputEvent::TouchEnd(4, a)}}, {"a"}},
        {"touch cancelled over a",
         {{InputEvent::TouchBegin(4, a)}, {InputEvent::TouchCancel(4)}},
         {}},
    };
    for (const Case& c : cases) {
        // The two buttons live through all cases, so clicks of the previous case have to go first.
        clicks.clear();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Play(c.frames[i]);
            // The last frame holds the release or cancel. After each earlier frame nothing may
            // have been clicked yet.
            if (i + 1 < c.frames.size()) {
                EXPECT_TRUE(clicks.empty()) << c.name << ": before release";
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// pressed() needs both a held pointer and the pointer being over the button: it goes false when
// dragged off and true again on return, within one press.
TEST_F(UiTest, PressedLookFollowsThePointerAndASwitchedOffButtonDoesNotClick) {
    Button* a = MakeButton("a", {0, 0});
    Play(Press(Screen({0, 0})));
    EXPECT_TRUE(a->pressed());
    EXPECT_EQ(a->currentTint(), a->pressedColor);
    Play(Move(Screen({400, 400})));
    EXPECT_FALSE(a->pressed());
    Play(Move(Screen({0, 0})));
    EXPECT_TRUE(a->pressed());

    a->setInteractable(false);  // while held: the release must not click
    // Checked without a step: switching the button off ends the pressed look and changes the tint
    // at once.
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(a->currentTint(), a->disabledColor);
    Play(Release(Screen({0, 0})));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, PressByPathGoesThroughInputAndRefusesWhatCannotBePressed) {
    // The nodes of one freshly built screen, handed to a case so that it can break one of them
    // before the press.
    struct Screenful {
        RectTransform* screen;
        RectTransform* panel;
        Button* revive;
        Button* no;
    };
    auto build = [&] {
        Screenful s;
        // The panel sits 200 below the centre, which puts `revive` at canvas {0, -100} and
        // `noThanks` at {0, -350}, both on screen and not overlapping.
        s.screen = Node("FailState", {0, 0}, {1080, 1920});
        s.panel = Node("panel", {0, -200}, {800, 800}, s.screen->transform());
        s.revive = MakeButton("revive", {0, 100}, s.panel->transform());
        s.no = MakeButton("noThanks", {0, -150}, s.panel->transform());
        // The node is called noThanks, so "FailState/no" resolves through this alias, while
        // "FailState/revive" is found by names even though `panel` lies between the two.
        UiPaths::Register("FailState/no", s.no->gameObject());
        return s;
    };
    struct Case {
        const char* path;
        // A null function leaves the screen as built.
        std::function<void(Screenful&)> arrange;
        // Matched as a substring of both the returned error and the logged warning, so a case may
        // give only the telling part.
        const char* error;  // empty: accepted, and the click arrives two frames later
        const char* clicked;
    };
    // The messages for a hidden button name the ancestor that hides it, so the reader knows which
    // node to look at. A full path from the canvas works as well as a shortened one.
    const std::vector<Case> cases = {
        {"FailState/revive", nullptr, "", "revive"},
        {"FailState/no", nullptr, "", "noThanks"},
        {"Canvas/FailState/panel/revive", nullptr, "", "revive"},
        {"FailState/missing", nullptr, "'FailState/missing' does not name a UI node", ""},
        {"FailState/revive", [](Screenful& s) { s.screen->gameObject()->SetActive(false); },
         "'FailState/revive' is hidden: 'Canvas/FailState' is inactive", ""},
        {"FailState/revive",
         [](Screenful& s) { s.panel->transform()->setLocalScale(Vector3::zero()); },
         "'FailState/revive' is hidden: 'Canvas/FailState/panel' has zero scale", ""},
        {"FailState/revive",
         [](Screenful& s) { s.screen->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         "is hidden: the canvas group on 'Canvas/FailState' has zero alpha", ""},
        {"FailState/revive", [](Screenful& s) { s.revive->setInteractable(false); },
         "'FailState/revive' is not interactable", ""},
        {"FailState/revive",
         [](Screenful& s) {
             s.panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         "is not interactable: a canvas group above it forbids it", ""},
        {"FailState/revive", [](Screenful& s) { s.revive->setEnabled(false); }, "is disabled", ""},
        {"FailState/panel", nullptr, "'FailState/panel' is not a button or slider", ""},
        {"FailState/revive",
         [](Screenful& s) {
             // Puts the centre near pixel x 2540, while the screen ends at 1080.
             s.revive->rectTransform()->setAnchoredPosition({2000, 0});
         },
         "is off screen", ""},
        {"FailState/revive",
         [&](Screenful&) {
             // Created after the screen under the same root, so it lies on top and covers it.
             // Being fully transparent does not stop it from catching the press.
             Picture("back", {0, 0}, {1080, 1920})->color = Color::clear();
         },
         "'FailState/revive' is covered by 'Canvas/back'", ""},
    };
    for (const Case& c : cases) {
        // Many cases share one path, so the error text tells them apart better where there is one.
        SCOPED_TRACE(c.error[0] ? c.error : c.path);
        clicks.clear();
        Screenful s = build();
        if (c.arrange) c.arrange(s);
        // Has to exist before Press, which logs its warning during the call.
        LogCapture log;
        UiPressResult r = UiPaths::Press(c.path);
        if (c.error[0]) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.error));
            EXPECT_TRUE(in.empty()) << "a refused press queues nothing";
        } else {
            ASSERT_TRUE(r.ok) << r.error;
            // The first step delivers the press, which selects the button. The second delivers the
            // release, which clicks it.
            Step();
            EXPECT_TRUE(clicks.empty()) << "down first, up a frame later";
            // The node and its click entry carry the same name, so `clicked` serves for both
            // checks.
            EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name, c.clicked);
            Step();
            EXPECT_EQ(clicks, std::vector<std::string>({c.clicked}));
        }
        // Lets any remaining input run out before the nodes it concerns are destroyed.
        Step(2);
        // The next case builds nodes with the same names, so these must be gone by then or a path
        // could match the old ones.
        DestroyImmediate(s.screen->gameObject());
        // The cover is a sibling of the screen, so destroying the screen does not take it along.
        // Only the last case creates it.
        if (auto* back = root()->Find("back")) DestroyImmediate(back->gameObject());
        UiPaths::Clear();
    }
}

TEST_F(UiTest, RegisteredPathOutlivesRenamingAndFallsBackWhenItsNodeDies) {
    Button* a = MakeButton("a", {0, 0});
    UiPaths::Register("CompleteState/doubleButton", a->gameObject());
    a->gameObject()->name = "renamed";
    // No node is called CompleteState or doubleButton at this point, so only the alias can lead
    // here. It holds on to the object, not to its name.
    EXPECT_EQ(UiPaths::Find("CompleteState/doubleButton"), a->gameObject());
    EXPECT_EQ(UiPaths::AliasesOf(a->gameObject()),
              std::vector<std::string>({"CompleteState/doubleButton"}));
    EXPECT_EQ(UiPaths::PathOf(a->gameObject()), "Canvas/renamed");

    DestroyImmediate(a->gameObject());
    // The alias of a destroyed object gives null, not a stale pointer, and no node matches by name
    // yet.
    EXPECT_EQ(UiPaths::Find("CompleteState/doubleButton"), nullptr);
    // The nearest match by names wins.
    RectTransform* owner = Node("CompleteState", {0, 0}, {10, 10});
    RectTransform* deep = Node("x", {0, 0}, {10, 10}, owner->transform());
    // Created before `near` but one level deeper, so the lookup below cannot pass just by taking
    // the first node created.
    RectTransform* far = Node("doubleButton", {0, 0}, {10, 10}, deep->transform());
    RectTransform* near = Node("doubleButton", {0, 0}, {10, 10}, owner->transform());
    EXPECT_EQ(UiPaths::Find("CompleteState/doubleButton"), near->gameObject());
    // Naming the step in between selects the deeper node.
    EXPECT_EQ(UiPaths::Find("CompleteState/x/doubleButton"), far->gameObject());
}

TEST_F(UiTest, SliderNotifiesOnlyOnRealChangesAndNotWhenAskedNotTo) {
    RectTransform* r = Node("zoom", {0, 0}, {600, 40});
    RectTransform* area = Node("area", {0, 0}, {0, 0}, r->transform());
    // Fills the slider, so the fill and handle anchors are fractions of its full 600 units.
    area->Stretch();
    RectTransform* fill = Node("fill", {0, 0}, {0, 0}, area->transform());
    RectTransform* handle = Node("handle", {0, 0}, {40, 40}, area->transform());
    r->gameObject()->AddComponent<Image>();
    auto* slider = r->gameObject()->AddComponent<Slider>();
    // With a range of 0 to 2, the value 1.6 stands at 0.8 of the way.
    slider->maxValue = 2;
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValueWithoutNotify(1.6f);
    EXPECT_FLOAT_EQ(slider->value(), 1.6f);
    // The silent setter still moves the fill and the handle; only the listeners are left out.
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.8f);
    // The slider's left edge is at pixel 540 - 300 = 240, and 0.8 of 600 adds 480, giving 720.
    EXPECT_NEAR(handle->screenCenter().x, 540 - 300 + 0.8f * 600, 1e-3f);

    slider->setValue(1.6f);  // unchanged: silent
    slider->setValue(0.5f);
    slider->setValue(9.0f);  // clamped to the range
    // Two notifications for three calls, and the listener hears the clamped 2, not the 9 passed
    // in.
    EXPECT_EQ(heard, std::vector<float>({0.5f, 2.0f}));

    heard.clear();
    slider->wholeNumbers = true;
    struct Case {
        float in, out;
    };
    // The order matters because each case starts from the last value, beginning at 2. Halves go to
    // the even neighbour: 1.5 gives 2 and 0.5 gives 0.
    for (Case c : {Case{1.4f, 1}, Case{1.5f, 2}, Case{0.5f, 0}, Case{-3, 0}}) {
        slider->setValue(c.in);
        EXPECT_EQ(slider->value(), c.out) << c.in;
    }
    // Four calls but three notifications: -3 clamps to 0, which the slider already holds.
    EXPECT_EQ(heard, std::vector<float>({1, 2, 0}));
}

TEST_F(UiTest, SliderFollowsADragOnlyWhileInteractableAndHoldsTheSelection) {
    RectTransform* r = Node("zoom", {0, 0}, {600, 40});
    // Gives the slider an area that a press can hit.
    r->gameObject()->AddComponent<Image>();
    auto* slider = r->gameObject()->AddComponent<Slider>();
    slider->maxValue = 2;
    auto* sampler = NewObject("Control")->AddComponent<Sampler>();

    Play(Press(Screen({-150, 0})));  // a quarter along
    // The left end is at -300, so -150 is 150 of 600 units, a quarter of the range up to 2.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_EQ(sampler->selected, "zoom");
    // Pixel {1440, 1260} is even outside the screen. The slider that took the press keeps
    // following the pointer, and the value stops at the maximum.
    Play(Move(Screen({900, 300})));  // dragging past the end, off the slider
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    Play(Release(Screen({900, 300})));

    slider->setInteractable(false);
    // The left end would set 0 if the press were accepted, so a value still at 2 shows it was
    // ignored.
    Play(Press(Screen({-300, 0})));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(sampler->selected, "-");
}

TEST_F(UiTest, HitTestingHonoursRotationAndScale) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 scale;
        Vector2 point;  // canvas units; the node is 400 x 100 at the centre
        bool hit;
    };
    // Upright, the node reaches 200 sideways and 50 up and down. At 45 degrees, {150, 0} lies
    // about 106 across the thin side, outside, while {120, 120} lies about 170 along the length,
    // inside. Turned 60 degrees about y, the half width is 200 * cos 60 = 100, so 150 misses and
    // 90 hits. Edge-on or at zero scale there is no area left to hit.
    const std::vector<Case> cases = {
        {"plain, inside", {}, Vector3::one(), {190, 40}, true},
        {"plain, outside", {}, Vector3::one(), {210, 0}, false},
        {"quarter turn: long side now upright", {0, 0, 90}, Vector3::one(), {150, 0}, false},
        {"quarter turn, inside", {0, 0, 90}, Vector3::one(), {0, 190}, true},
        {"eighth turn, past the thin side", {0, 0, 45}, Vector3::one(), {150, 0}, false},
        {"eighth turn, along the diagonal", {0, 0, 45}, Vector3::one(), {120, 120}, true},
        {"doubled", {}, {2, 2, 1}, {390, 90}, true},
        {"halved", {}, {0.5f, 0.5f, 1}, {150, 0}, false},
        {"zero scale", {}, Vector3::zero(), {0, 0}, false},
        {"turned 60 degrees about y: half as wide", {0, 60, 0}, Vector3::one(), {150, 0}, false},
        {"turned 60 degrees about y, inside", {0, 60, 0}, Vector3::one(), {90, 0}, true},
        {"edge-on", {0, 90, 0}, Vector3::one(), {0, 0}, false},
    };
    // The turn and scale go on a parent without a graphic, so the picture has to inherit them, and
    // the holder itself cannot be the hit.
    RectTransform* holder = Node("holder", {0, 0}, {0, 0});
    Picture("n", {0, 0}, {400, 100}, holder->transform());
    for (const Case& c : cases) {
        // Both values are set for each case, so none leaks into the next, and the raycast sees
        // them without a step.
        holder->transform()->setLocalEulerAngles(c.euler);
        holder->transform()->setLocalScale(c.scale);
        EXPECT_EQ(HitName(Screen(c.point)), c.hit ? "n" : "-") << c.name;
    }
}

TEST_F(UiTest, TopmostRaycastTargetWinsAndFiltersLetPressesThrough) {
    struct Case {
        const char* name;
        std::function<void(Image* above)> arrange;
        const char* hit;
    };
    // Transparency works differently by source: a clear image colour still catches the press, but
    // a canvas group with zero alpha lets it through.
    const std::vector<Case> cases = {
        {"later sibling is on top", nullptr, "above"},
        {"fully transparent image still catches", [](Image* i) { i->color = Color::clear(); },
         "above"},
        {"not a raycast target", [](Image* i) { i->raycastTarget = false; }, "below"},
        {"inactive", [](Image* i) { i->gameObject()->SetActive(false); }, "below"},
        {"graphic switched off", [](Image* i) { i->setEnabled(false); }, "below"},
        {"group lets raycasts through",
         [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "below"},
        {"group with zero alpha",
         [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, "below"},
    };
    for (const Case& c : cases) {
        Image* below = Picture("below", {0, 0}, {300, 300});
        // Shifted by 50, it covers x from -100 to 200 and the lower one from -150 to 150, so the
        // tested centre lies in both.
        Image* above = Picture("above", {50, 0}, {300, 300});
        if (c.arrange) c.arrange(above);
        EXPECT_EQ(HitName(Screen({0, 0})), c.hit) << c.name;
        DestroyImmediate(below->gameObject());
        DestroyImmediate(above->gameObject());
    }
    // A canvas drawn later (higher sorting order) is hit first, whatever the creation order.
    Canvas* overlay = Canvas::Create("Overlay");
    overlay->sortingOrder = 5;
    Picture("low", {0, 0}, {300, 300});
    Image* top = Picture("top", {0, 0}, {300, 300}, overlay->transform());
    EXPECT_EQ(HitName(Screen({0, 0})), "top");
    // Once the upper canvas has no target at this point, the search goes on to the canvas below.
    top->raycastTarget = false;
    EXPECT_EQ(HitName(Screen({0, 0})), "low");
}

TEST_F(UiTest, CanvasScalesByWidthSoTallPhonesKeepTheFullWidth) {
    struct Case {
        int width, height;
        float scale;
        Vector2 units;
    };
    RectTransform* top = Node("top", {0, -100}, {200, 100});
    // Anchored to the middle of the top edge, so -100 means 100 units below it. `bottom` mirrors
    // this from the lower edge.
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectTransform* bottom = Node("bottom", {0, 100}, {200, 100});
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The scale is the screen width over 1080, and the height in units follows from it: 1440 gives
    // 4/3, and 3120 / (4/3) = 2340.
    for (Case c : {Case{1080, 1920, 1, {1080, 1920}}, Case{1080, 2340, 1, {1080, 2340}},
                   Case{540, 960, 0.5f, {1080, 1920}}, Case{1440, 3120, 4 / 3.f, {1080, 2340}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Input::SetScreenSize(c.width, c.height);
        // The canvas is measured only after a step has run with the new screen size.
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.units.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.units.y, 1e-2f);
        // Anchored nodes keep their place relative to their edge.
        EXPECT_EQ(top->anchoredPosition(), Vector2(0, -100));
        // Units turn into pixels by the scale: on the 1440 x 3120 screen the centre is 3120 -
        // 133.3 = 2986.7.
        EXPECT_NEAR(top->screenCenter().y, c.height - 100 * c.scale, 1e-2f);
        EXPECT_NEAR(bottom->screenCenter().y, 100 * c.scale, 1e-2f);
        EXPECT_NEAR(bottom->screenCenter().x, c.width / 2.f, 1e-2f);
    }
    // Landscape: matching width would cut the height; Expand fits the whole reference.
    Input::SetScreenSize(1920, 1080);
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    Step();
    // Expand takes the smaller of 1920 / 1080 and 1080 / 1920, here 0.5625, so the full height of
    // 1920 units fits and the width grows to about 3413.
    EXPECT_NEAR(canvas->scaleFactor(), 1080 / 1920.f, 1e-5f);
    EXPECT_GE(canvas->size().x, 1080);
    EXPECT_NEAR(canvas->size().y, 1920, 1e-2f);
    // Expanding on landscape screens only: a tall phone still matches width, a square screen too.
    canvas->scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    canvas->expandWhenLandscape = true;
    // Equal sides do not count as landscape, so 1000 x 1000 still scales by width and has 1080
    // units each way.
    for (Case c :
         {Case{1920, 1080, 1080 / 1920.f, {3413.33f, 1920}}, Case{1080, 2340, 1, {1080, 2340}},
          Case{1000, 1000, 1000 / 1080.f, {1080, 1080}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Input::SetScreenSize(c.width, c.height);
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.units.x, 1e-1f);
        EXPECT_NEAR(canvas->size().y, c.units.y, 1e-1f);
    }
}

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    RectTransform* panel = Node("panel", {0, 0}, {800, 600});
    RectTransform* corner = Node("corner", {0, 0}, {100, 50}, panel->transform());
    // With anchors and pivot all at the upper right, the anchored position is the distance between
    // the two upper right corners: 10 to the left and 20 down.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setAnchoredPosition({-10, -20});
    auto c = corner->screenCorners();
    EXPECT_EQ(c[2], Screen({400 - 10, 300 - 20}));   // upper right
    // The lower left is the upper right less the size: 390 - 100 = 290 and 280 - 50 = 230 from the
    // panel's centre.
    EXPECT_EQ(c[0], Screen({400 - 110, 300 - 70}));  // lower left

    RectTransform* inset = Node("inset", {0, 0}, {0, 0}, panel->transform());
    // The insets run left, bottom, right, top. The width therefore loses 10 + 30 and the height 20
    // + 40.
    inset->Stretch(10, 20, 30, 40);
    EXPECT_EQ(inset->size(), Vector2(800 - 40, 600 - 60));
    EXPECT_EQ(inset->screenCorners()[0], Screen({-400 + 10, -300 + 20}));

    // Resizing the parent keeps anchored positions and stretches stretched children.
    panel->setSizeDelta({1000, 1000});
    // No step is needed after resizing. The panel grows about its centre, so its upper right
    // corner is now at {500, 500}.
    EXPECT_EQ(corner->screenCorners()[2], Screen({500 - 10, 500 - 20}));
    EXPECT_EQ(inset->size(), Vector2(1000 - 40, 1000 - 60));

    // Moving the transform (as a tween does) reads back as a new anchored position.
    corner->transform()->setPosition(corner->transform()->position() + Vector3(-5, 5, 0));
    // The shift of {-5, 5} is added to {-10, -20}.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -15));
}

TEST_F(UiTest, TheRectangleIsFoundAsComponentsComeAndGo) {
    Scene& scene = *Scene::current();
    // Built through the scene because the Node helper would add a RectTransform straight away.
    GameObject* o = scene.Create("node");
    o->transform()->SetParent(root(), false);
    EXPECT_EQ(RectTransform::Of(o), nullptr);
    Image* image = o->AddComponent<Image>();
    auto* first = o->AddComponent<RectTransform>();
    auto* second = o->AddComponent<RectTransform>();
    // When a node has two rectangles, the one added first counts.
    EXPECT_EQ(RectTransform::Of(o), first);
    // Removing an unrelated component must not disturb the lookup.
    scene.DestroyComponent(image);
    EXPECT_EQ(RectTransform::Of(o), first);
    // The next one in line takes over, then none is left, then a new one is found.
    scene.DestroyComponent(first);
    EXPECT_EQ(RectTransform::Of(o), second);
    scene.DestroyComponent(second);
    EXPECT_EQ(RectTransform::Of(o), nullptr);
    Step();  // a layout pass over a node that has no rectangle any more
    auto* again = o->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(o), again);
    EXPECT_EQ(RectTransform::Of(o)->parentRect(), canvas->rectTransform());
}

TEST_F(UiTest, GridPlacesActiveChildrenAndLeavesThemAloneUntilSomethingChanges) {
    RectTransform* r = Node("grid", {0, 0}, {640, 400});
    auto* grid = r->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Node("cell" + std::to_string(i), {0, 0}, {1, 1}, r->transform()));
    cells[1]->gameObject()->SetActive(false);
    Step();
    // Three cells take 3 * 200 + 2 * 10 = 620 of the 640 units, and a fourth would need 830.
    EXPECT_EQ(grid->columnCount(), 3);
    // Upper-left corners relative to the grid's upper-left corner.
    auto cornerOf = [&](int i) { return cells[i]->screenCorners()[1] - Screen({-320, 200}); };
    EXPECT_EQ(cornerOf(0), Vector2(0, 0));
    // The inactive cell 1 takes no place, so cell 2 moves up into the second column and cell 4
    // opens the second row, 100 + 20 lower.
    EXPECT_EQ(cornerOf(2), Vector2(210, 0));
    EXPECT_EQ(cornerOf(3), Vector2(420, 0));
    EXPECT_EQ(cornerOf(4), Vector2(0, -120));
    // The grid also sets the size: the cells were created 1 x 1.
    EXPECT_EQ(cells[4]->size(), Vector2(200, 100));

    // A tween moving a cell is not undone while the grid is unchanged...
    cells[4]->transform()->setLocalPosition(cells[4]->transform()->localPosition() +
                                            Vector3(0, 30, 0));
    Step();
    // The laid out -120 plus the 30 moved by hand.
    EXPECT_EQ(cornerOf(4), Vector2(0, -90));
    // ...but showing a hidden cell lays everything out again.
    cells[1]->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(cornerOf(1), Vector2(210, 0));
    EXPECT_EQ(cornerOf(3), Vector2(0, -120));
    // The new layout also overwrites the position cell 4 was moved to by hand.
    EXPECT_EQ(cornerOf(4), Vector2(210, -120));

    // Narrowing the grid's own node, and nothing else, reflows the cells into two columns.
    r->setSizeDelta({430, 400});
    Step();
    // The grid is centred, so its left edge moves to -215 and the earlier helper would measure
    // from the wrong corner.
    auto narrowCornerOf = [&](int i) { return cells[i]->screenCorners()[1] - Screen({-215, 200}); };
    EXPECT_EQ(narrowCornerOf(2), Vector2(0, -120));
    EXPECT_EQ(narrowCornerOf(4), Vector2(0, -240));
    // Back to the width that cornerOf assumes.
    r->setSizeDelta({640, 400});

    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    // Two columns are now forced, although three would fit.
    grid->constraintCount = 2;
    grid->childAlignment = UiAlignment::UpperCenter;
    Step();
    EXPECT_EQ(cornerOf(0), Vector2(115, 0));  // (640 - 410) / 2
    EXPECT_EQ(cornerOf(4), Vector2(115, -240));

    // A node moved in from elsewhere takes the next cell; a destroyed cell gives its place up.
    cells.push_back(Node("stray", {300, 300}, {1, 1}));
    // A step with the stray still outside the grid, so that the next layout is caused by the
    // change of parent alone.
    Step();
    cells[5]->transform()->SetParent(r->transform(), false);
    Step();
    // The sixth cell takes the second column of the third row: 115 + 210 = 325.
    EXPECT_EQ(cornerOf(5), Vector2(325, -240));
    // cells[0] dangles from here on and must not be used. The other indices stay as they are,
    // since the vector is not shortened.
    DestroyImmediate(cells[0]->gameObject());
    Step();
    EXPECT_EQ(cornerOf(1), Vector2(115, 0));
    // With five cells left, the stray is the fifth and moves to the first column.
    EXPECT_EQ(cornerOf(5), Vector2(115, -240));
}

TEST_F(UiTest, DrawListMultipliesGroupAlphaAndSkipsWhatIsNotShown) {
    RectTransform* screen = Node("screen", {0, 0}, {1080, 1920});
    screen->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* panel = Node("panel", {0, 0}, {600, 600}, screen->transform());
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* ring = Picture("ring", {0, 0}, {200, 200}, panel->transform());
    ring->color = Color(1, 0, 0, 0.8f);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    // Above the full amount on purpose: the getter is expected to give 1 further down.
    ring->setFillAmount(1.5f);
    auto* label = Node("caption", {0, 250}, {600, 80}, panel->transform())
                      ->gameObject()
                      ->AddComponent<Label>();
    label->text = "Level 3";
    Picture("off", {0, 0}, {10, 10}, panel->transform())->gameObject()->SetActive(false);
    Image* faded = Picture("faded", {0, 0}, {10, 10}, panel->transform());
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Button* b = MakeButton("b", {0, -300}, panel->transform());
    // A button that is switched off is still drawn, but in its disabled colour.
    b->setInteractable(false);

    std::vector<UiDrawItem> items = UiDrawList::Collect();
    std::vector<std::string> names;
    for (auto& i : items) names.push_back(i.node->name);
    // Items come in hierarchy order. `screen` and `panel` have no graphic, `off` is inactive and
    // `faded` has zero group alpha, so none of them is listed.
    EXPECT_EQ(names, std::vector<std::string>({"ring", "caption", "b"}));
    // The alphas of nested groups multiply, 0.5 * 0.5, and the ring's own 0.8 then gives 0.2.
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(items[0].image->fillAmount(), 1.0f);
    EXPECT_EQ(items[0].corners[0], Screen({-100, -100}));
    EXPECT_EQ(items[1].label->text, "Level 3");
    EXPECT_FLOAT_EQ(items[2].color.a, b->disabledColor.a * 0.25f);
}

TEST_F(UiTest, DumpListsEveryNodeWithWhatATestNeedsToKnow) {
    RectTransform* screen = Node("FailState", {0, 0}, {1080, 1920});
    Image* timer = Picture("timer", {0, 300}, {200, 200}, screen->transform());
    timer->type = Image::Type::Filled;
    timer->setFillAmount(0.25f);
    Button* revive = MakeButton("revive", {0, 0}, screen->transform());
    Button* no = MakeButton("no", {0, -200}, screen->transform());
    // Hides the button by scale while it stays active, which the dump has to tell apart.
    no->transform()->setLocalScale(Vector3::zero());
    auto* get =
        Node("get", {0, 0}, {100, 40}, revive->transform())->gameObject()->AddComponent<Label>();
    get->text = "Get \"free\"";
    UiPaths::Register("FailState/decline", no->gameObject());

    std::vector<UiNodeInfo> nodes = UiDump::Describe();
    // Returns a copy, and an empty record after reporting a failure, so a missing path fails the
    // test without stopping it.
    auto find = [&](const std::string& path) {
        for (auto& n : nodes)
            if (n.path == path) return n;
        ADD_FAILURE() << "no " << path;
        return UiNodeInfo();
    };
    EXPECT_EQ(nodes.front().path, "Canvas");
    EXPECT_EQ(find("Canvas/FailState/timer").fillAmount, 0.25f);
    EXPECT_TRUE(find("Canvas/FailState/revive").interactable);
    EXPECT_TRUE(find("Canvas/FailState/revive").shown);
    EXPECT_EQ(find("Canvas/FailState/revive/get").text, "Get \"free\"");
    UiNodeInfo hidden = find("Canvas/FailState/no");
    // `shown` and `active` are separate: zero scale clears the first and leaves the second.
    EXPECT_FALSE(hidden.shown);
    EXPECT_TRUE(hidden.active);
    EXPECT_EQ(hidden.aliases, std::vector<std::string>({"FailState/decline"}));

    std::string text = UiDump::Text();
    // A hidden button is still listed, with its scale and its alias, and is still reported as
    // interactable.
    EXPECT_NE(text.find("Canvas/FailState/no [Button] hidden scale=0,0 alpha=1 interactable "
                        "as=FailState/decline"),
              std::string::npos)
        << text;
    std::string json = UiDump::JsonLines();
    // The quotes inside the label must arrive escaped, or they would end the JSON string early.
    EXPECT_NE(json.find("\"text\":\"Get \\\"free\\\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"fill\":0.25"), std::string::npos);
}

// Labels carry whatever a translation or a product name holds: each dumped line must still parse.
TEST_F(UiTest, DumpLinesStayJsonForAnyLabelBytes) {
    RectTransform* screen = Node("Menu", {0, 0}, {1080, 1920});
    // Valid multi-byte text, a sequence cut off after its lead byte, two bytes that UTF-8 never
    // uses, control characters, and the characters JSON itself must escape.
    const std::vector<std::string> texts = {"caf\xC3\xA9 \xE2\x9C\x93", "cut\xC3", "\xFF\xFE",
                                            "tab\tline\nret\r\x01", "quote\" back\\"};
    for (size_t i = 0; i < texts.size(); ++i)
        Node("t" + std::to_string(i), {0, 0}, {10, 10}, screen->transform())
            ->gameObject()
            ->AddComponent<Label>()
            ->text = texts[i];

    std::string lines = UiDump::JsonLines();
    std::vector<std::string> seen;
    // Splits at newlines, accepting a last line without one. A label's own newline written
    // unescaped would cut its record in two, and the parse below would fail.
    for (size_t at = 0, end; at < lines.size(); at = end + 1) {
        end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        std::optional<Json> line = Json::Parse(lines.substr(at, end - at));
        ASSERT_TRUE(line) << lines.substr(at, end - at);
        // Nodes without a label may have no text entry and are passed over. The labels are found
        // in the order they were created.
        if (const Json* text = line->Find("text")) seen.push_back(text->asString());
    }
    // Each invalid byte comes back as one U+FFFD, the bytes EF BF BD, so the cut sequence yields
    // one and the FF FE pair two. The other texts return unchanged.
    EXPECT_EQ(seen, std::vector<std::string>({"caf\xC3\xA9 \xE2\x9C\x93", "cut\xEF\xBF\xBD",
                                              "\xEF\xBF\xBD\xEF\xBF\xBD", "tab\tline\nret\r\x01",
                                              "quote\" back\\"}));
}
