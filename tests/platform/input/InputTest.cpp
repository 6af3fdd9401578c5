/*
 * Drives the input state through an Application, frame by frame, and checks what game code would
 * read from it. Tests queue events on the injector, then Step the app, which takes one batch and
 * turns it into buttons, keys, touches, mouse position and screen size. Edges such as "down this
 * frame" last for a single Step, so the order of queueing, stepping and checking matters. The
 * queue itself is also tested alone, by polling it without an app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {
// Gives each test its own app, installed as the one that feeds Input. Input is reached through
// static calls, so SetUp must install the app before the first Step.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Install(app); }
    void Step() { app.Step(1 / 60.f); }
    // The phase of `finger` this frame, or "-" when it is gone.
    std::string Phase(int finger) {
        const Touch* t = Input::state().FindTouch(finger);
        return t ? TouchPhaseName(t->phase) : "-";
    }

    Application app;
    // Bound while the fixture is constructed, before SetUp calls Install. The injector must
    // therefore exist by then and remain the same object afterwards, or events pushed here would
    // not reach the app.
    InjectingInputSource& in = Input::injector();
};
}  // namespace

// The input sampler must see a click whose press and release fall between two frames.
TEST_F(InputTest, MousePressAndReleaseInOneFrameReadAsDownAndUpThatFrame) {
    in.Click({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Held state reflects the end of the frame, so it is already false here, while both edges are
    // still reported.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HeldMouseButtonIsDownOnlyOnItsFirstFrame) {
    in.MousePress({10, 10});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A repeated down from the backend while held is not a new press.
    in.Push(InputEvent::MouseDown(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.MouseRelease({12, 10});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Other buttons are separate; an unknown button is ignored.
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    in.Push(InputEvent::MouseDown(7));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

// Each row: the events of one frame, then the phase of finger 3 in that frame.
TEST_F(InputTest, TouchPhasesFrameByFrame) {
    struct Row {
        std::vector<InputEvent> events;
        const char* phase;
    };
    const Vector2 a{100, 100}, b{150, 120};
    const std::vector<Row> rows = {
        {{InputEvent::TouchBegin(3, a)}, "Began"},
        {{}, "Stationary"},
        {{InputEvent::TouchMove(3, b)}, "Moved"},
        {{}, "Stationary"},
        {{InputEvent::TouchEnd(3, b)}, "Ended"},
        {{}, "-"},
        // Begun and ended between two frames: Began first, Ended the frame after.
        {{InputEvent::TouchBegin(3, a), InputEvent::TouchEnd(3, b)}, "Began"},
        {{}, "Ended"},
        {{}, "-"},
        {{InputEvent::TouchBegin(3, a)}, "Began"},
        {{InputEvent::TouchCancel(3)}, "Canceled"},
        {{}, "-"},
        // Ended and begun again in one frame: the end is seen, the new touch next frame.
        {{InputEvent::TouchBegin(3, a)}, "Began"},
        {{InputEvent::TouchEnd(3, a), InputEvent::TouchBegin(3, b)}, "Ended"},
        {{}, "Began"},
    };
    // The rows share one running touch state, so their order matters: each expected phase depends
    // on the rows before it. NextFrame closes a batch even when the row has no events, which keeps
    // one row to one Step.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const InputEvent& e : rows[i].events) in.Push(e);
        in.NextFrame();
        Step();
        EXPECT_EQ(Phase(3), rows[i].phase) << "frame " << i;
    }
    // The last row leaves the finger down after its second begin, so the touch at index 0 must
    // carry the new position b, not the a where the earlier touch ended.
    EXPECT_EQ(Input::GetTouch(0).position, b);
}

TEST_F(InputTest, TouchMovementAndSeveralFingers) {
    in.TouchBegin(1, {10, 10});
    in.TouchBegin(2, {500, 500});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    in.TouchMove(2, {520, 490});
    in.TouchMove(2, {530, 480});
    Step();
    Touch moved = Input::GetTouch(1);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    // Moves within a frame add up: from (500, 500) by way of (520, 490) to (530, 480) is (30,
    // -20), not the last hop of (10, -10).
    EXPECT_EQ(moved.deltaPosition, Vector2(30, -20));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    in.TouchEnd(1, {10, 10});
    Step();
    // The first Step still lists finger 1 as ended and the second drops it. Finger 2 then slides
    // from index 1 to index 0, so code that follows a finger must go by fingerId, not by index.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, KeysSeenOnTheFrameTheyGoDown) {
    in.KeyTap(Key::Q);  // down and up between two frames
    in.KeyDown(Key::Alpha8);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Q));
    EXPECT_TRUE(Input::GetKeyUp(Key::Q));
    EXPECT_TRUE(Input::GetKeyDown(Key::Alpha8));
    EXPECT_TRUE(Input::anyKeyDown());

    in.KeyDown(Key::Alpha8);  // auto-repeat
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));
    EXPECT_FALSE(Input::GetKeyDown(Key::Alpha8));
    EXPECT_TRUE(Input::GetKey(Key::Alpha8));
    EXPECT_FALSE(Input::anyKeyDown());

    in.KeyUp(Key::Alpha8);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Alpha8));
    EXPECT_FALSE(Input::GetKey(Key::Alpha8));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Alpha8));
}

TEST_F(InputTest, KeyNamesAndCharacters) {
    struct Case {
        char c;
        Key key;
        const char* name;
    };
    for (const Case& k : {Case{'q', Key::Q, "Q"}, Case{'Q', Key::Q, "Q"}, Case{'a', Key::A, "A"},
                          Case{'z', Key::Z, "Z"}, Case{'0', Key::Alpha0, "Alpha0"},
                          Case{'9', Key::Alpha9, "Alpha9"}, Case{' ', Key::Space, "Space"}}) {
        EXPECT_EQ(KeyFromChar(k.c), k.key) << k.c;
        EXPECT_EQ(KeyName(k.key), k.name);
        EXPECT_EQ(KeyFromName(k.name), k.key);
    }
    // A bare digit is accepted as a name too, although KeyName gives "Alpha8" for the same key.
    EXPECT_EQ(KeyFromName("8"), Key::Alpha8);
    EXPECT_EQ(KeyFromName("Left"), Key::Left);
    EXPECT_EQ(KeyFromChar('#'), Key::None);
    EXPECT_EQ(KeyFromName("Hyper"), Key::None);
}

TEST_F(InputTest, InjectorHandsOverOneBatchPerFrame) {
    in.NextFrame();  // nothing in the first frame
    in.MousePress({1, 1});
    in.NextFrame();
    in.MouseRelease({1, 1});
    // The empty batch, the press, and the release whose batch is still open: 3.
    EXPECT_EQ(in.pendingFrames(), 3u);

    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(in.empty());
}

// Batches queued far ahead come out in order while more are queued behind them, and Clear
// drops what is still pending.
TEST(InjectorQueue, LongQueuesKeepTheirOrderAndClearDropsThePending) {
    InjectingInputSource source;
    std::vector<InputEvent> events;
    // Polls one batch and returns the x of its last event, or -1 for an empty batch. Queued
    // positions count up from 0, so -1 cannot be mistaken for one.
    auto next = [&] {
        events.clear();
        source.Poll(events);
        return events.empty() ? -1.0f : events.back().position.x;
    };
    for (int i = 0; i < 150; ++i) {
        source.MouseMove({float(i), 0});
        source.NextFrame();
    }
    int queued = 150;
    // Each even i adds a batch behind those still waiting, 75 in all, so queued ends at 225 while
    // the oldest must keep coming out first.
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(next(), float(i)) << "batch " << i;
        if (i % 2 == 0) {
            source.MouseMove({float(queued++), 0});
            source.NextFrame();
        }
    }
    EXPECT_EQ(next(), 150.0f);
    // 151 batches have been polled, which leaves 225 - 151 = 74 closed ones. The batch opened by
    // the last NextFrame counts as well, although nothing is in it: 75.
    EXPECT_EQ(source.pendingFrames(), size_t(queued - 151 + 1));
    source.Clear();
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(next(), -1.0f);
    source.KeyDown(Key::Q);
    EXPECT_EQ(source.pendingFrames(), 1u);
    events.clear();
    source.Poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
}

TEST_F(InputTest, BackendSourcesComeBeforeTheInjector) {
    struct Fixed : InputSource {
        void Poll(std::vector<InputEvent>& events) override {
            events.push_back(InputEvent::Resize(720, 1560));
            events.push_back(InputEvent::MouseMove({5, 5}));
        }
    };
    auto backend = std::make_shared<Fixed>();
    Input::AddSource(backend);
    in.MouseMove({7, 7});
    Step();
    EXPECT_EQ(Input::screenWidth(), 720);
    EXPECT_EQ(Input::screenHeight(), 1560);
    // Both sources move the mouse in this frame and the later event wins. Seeing 7 rather than 5
    // shows that the injector was polled after the backend.
    EXPECT_EQ(Input::mousePosition(), Vector3(7, 7, 0));

    Input::RemoveSource(backend.get());
    in.Resize(0, -5);  // nonsense sizes stay usable
    Step();
    EXPECT_EQ(Input::screenWidth(), 1);
    EXPECT_EQ(Input::screenHeight(), 1);
}

TEST_F(InputTest, TouchOutOfRangeIsLoggedNotFatal) {
    LogCapture log;
    Touch none = Input::GetTouch(0);
    // No finger is down, so even index 0 is out of range. The caller still gets a Touch back,
    // marked Canceled so that it does not read as a live finger.
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no touch 0"));
}
