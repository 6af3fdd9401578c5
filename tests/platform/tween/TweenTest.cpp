/*
 * Drives tweens and sequences through an application stepped by hand, then compares transforms,
 * widgets and recorded callbacks with values worked out from the timeline. Play turns a span of
 * seconds into whole frames; between those frames values change only through direct calls such as
 * Kill and Complete. The manager and the Time settings are shared static state, so the fixture
 * restores the frame cap and kills leftover tweens, and a test that slows time puts the scale
 * back. Callbacks write to locals of the test, which must outlive the frames that fire them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {
class TweenTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so the manager gets a complete application.
    // Likewise the destructor body runs before they go, so leftover tweens are killed while the
    // application still exists.
    TweenTest() { TweenManager::Init(app); }
    ~TweenTest() override {
        Time::maximumDeltaTime = savedMaximum_;
        Tween::KillAll();
    }

    Transform* Node(const std::string& name) { return app.scene().Create(name)->transform(); }
    // Steps whole frames of `frame` real seconds until `seconds` have passed.
    void Play(float seconds, float frame = 1 / 60.f) {
        // A frame above the cap would be cut short, and Play would then cover less time than
        // asked. The destructor puts the old cap back.
        if (frame > Time::maximumDeltaTime) Time::maximumDeltaTime = frame;
        // Rounded, not truncated: a float quotient such as 0.8 / 0.1 can land just below 8 and
        // would lose a frame.
        int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) app.Step(frame);
    }

    Application app;

private:
    // Initialized before the constructor body and before a Play can raise the cap, so it holds the
    // value found at the start.
    float savedMaximum_ = Time::maximumDeltaTime;
};

TEST(EaseTest, CurvesByName) {
    struct Case {
        Ease ease;
        float half;
    };
    // The expected values at t = 0.5 follow from the curves: InQuad is 0.5 squared, 0.25, and
    // OutQuad mirrors it as 1 - 0.25 = 0.75. The InOut kinds meet at 0.5. InBack dips below zero:
    // 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.292893f},     {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.133975f},     {Ease::OutCirc, 0.866025f},
        {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    // Ties the table to the enum, so an ease added before Count fails here until it has a row.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(Ease::Count));
    for (const Case& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    // OutBack overshoots by about 10 % with the standard 1.70158.
    float peak = 0, peakAt = 0;
    // Samples the curve in steps of 0.001 to find its top. The standard formula peaks near t =
    // 0.58, inside the window checked below.
    for (int i = 0; i <= 1000; ++i) {
        float v = Easing::Evaluate(Ease::OutBack, i / 1000.0f);
        if (v > peak) peak = v, peakAt = i / 1000.0f;
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_GT(peakAt, 0.5f);
    EXPECT_LT(peakAt, 0.8f);
}

// A journal of what fired, with the sequence's own clock and the values every step had then.
struct Fired {
    std::string what;
    float at;
    float x, y, b, s;
    // The expected rows leave this out, because it depends on the frame length and is checked as a
    // range instead of a value.
    float gameTime = 0;
};

TEST_F(TweenTest, SequenceFiresEveryStepAtItsTimeInOrderWhateverTheFrameLength) {
    // The longest frame makes several steps fall due at once: going from 0.7 to 1.4 s passes C at
    // 0.75, B at 1.0 and the callback at 1.35. Each must still see the values of its own moment,
    // not those at the end of the frame.
    for (float frame : {1 / 60.f, 0.25f, 0.7f}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Game time starts again at zero for each frame length, so it can be compared directly
        // with times inside the sequence.
        Time::Reset();
        Transform* a = Node("a");
        Transform* d = Node("d");
        float b = 0;
        std::vector<Fired> log;
        Sequence seq = Sequence::Create(a);
        // The inner lambda copies `what`, a parameter that is gone once note returns. The rest is
        // captured by reference and read when the callback fires, which is how it sees the values
        // of that moment.
        auto note = [&](const char* what) {
            return [&, what] {
                log.push_back({what, seq.Elapsed(), a->localPosition().x, a->localPosition().y, b,
                               d->localScale().x, Time::time});
            };
        };
        // A runs from 0 to 0.5 and B, joined to it, from 0 to 1. Append goes after the longest
        // step so far, so D runs from 1 to 1.5 and the interval ends at 2. The callback at 1.35
        // therefore meets D at 0.35 / 0.5 = 0.7 of its way, a scale of 1 + 4 * 0.7 = 3.8.
        seq.Append(Tween::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear).OnComplete(note("A")))
            .Join(Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete(note("B")))
            .Insert(0.55f,
                    Tween::LocalMoveY(a, 2, 0.2f).SetEase(Ease::Linear).OnComplete(note("C")))
            .Append(Tween::Scale(d, 5.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("D")))
            .InsertCallback(1.35f, note("callback"))
            .AppendInterval(0.5f)
            .AppendCallback(note("end"))
            .OnComplete(note("done"));
        EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

        Play(2.8f, frame);

        const Fired expected[] = {
            {"A", 0.5f, 1, 0, 0.5f, 1}, {"C", 0.75f, 1, 2, 0.75f, 1},
            {"B", 1.0f, 1, 2, 1, 1},    {"callback", 1.35f, 1, 2, 1, 3.8f},
            {"D", 1.5f, 1, 2, 1, 5},    {"end", 2.0f, 1, 2, 1, 5},
            {"done", 2.0f, 1, 2, 1, 5},
        };
        ASSERT_EQ(log.size(), std::size(expected));
        for (size_t i = 0; i < log.size(); ++i) {
            const Fired& got = log[i];
            const Fired& want = expected[i];
            SCOPED_TRACE(want.what);
            EXPECT_EQ(got.what, want.what);
            EXPECT_NEAR(got.at, want.at, 1e-4f);
            EXPECT_NEAR(got.x, want.x, 1e-4f);
            EXPECT_NEAR(got.y, want.y, 1e-4f);
            EXPECT_NEAR(got.b, want.b, 1e-4f);
            EXPECT_NEAR(got.s, want.s, 1e-4f);
            // In the first frame that reaches the step's time.
            EXPECT_GE(got.gameTime, want.at - 1e-4f);
            // A step may fire up to one frame late in game time, even though the sequence's own
            // clock shows the exact time.
            EXPECT_LT(got.gameTime, want.at + frame + 1e-4f);
        }
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        float at[3];  // value at 0.5 s, 1.25 s and 2.25 s
        float end;
    };
    // A yoyo runs every second loop backwards: 1.25 s is a quarter into the way back, so 0.75, and
    // 2.25 s is a quarter forward again. Three loops therefore end at 1 and four at 0.
    const Case cases[] = {
        {LoopType::Yoyo, 3, {0.5f, 0.75f, 0.25f}, 1.0f},
        {LoopType::Yoyo, 4, {0.5f, 0.75f, 0.25f}, 0.0f},
        {LoopType::Restart, 3, {0.5f, 0.25f, 0.25f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        float v = 0;
        int completed = 0;
        Tween t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        // The duration covers all loops, here one second each.
        EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
        float clock = 0;
        for (int i = 0; i < 3; ++i) {
            float target = (i == 0 ? 0.5f : i == 1 ? 1.25f : 2.25f);
            Play(target - clock, 0.05f);
            clock = target;
            EXPECT_NEAR(v, c.at[i], 1e-4f);
        }
        // Runs one second past the end, so a second completion would be caught.
        Play(c.loops + 1.0f - clock, 0.05f);
        EXPECT_FLOAT_EQ(v, c.end);
        EXPECT_EQ(completed, 1);
    }

    float v = 0;
    Tween endless = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                        .SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(endless.Duration()));
    Play(30.0f, 0.1f);
    EXPECT_TRUE(endless.IsActive());
    // 30 s at 0.5 s a loop makes 60.
    EXPECT_EQ(endless.CompletedLoops(), 60);
}

TEST_F(TweenTest, SequenceLoopsRewindTheirStepsAndRepeatTheirCallbacks) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        Transform* n = Node("n");
        int calls = 0;
        std::vector<float> xAtCall;
        // The callback comes first and stretches the sequence to 0.25 s, so the move is appended
        // there and one loop lasts 0.75 s.
        Sequence seq = Sequence::Create(n)
                           .InsertCallback(0.25f,
                                           [&] {
                                               ++calls;
                                               xAtCall.push_back(n->localPosition().x);
                                           })
                           .Append(Tween::LocalMoveX(n, 1, 0.5f).SetEase(Ease::Linear))
                           .SetLoops(3, type);
        Play(0.8f, 0.1f);  // 0.05 s into the second loop
        EXPECT_EQ(calls, 1);
        // Restart is back before the move begins, at 0. The yoyo, 0.05 s into its way back, stands
        // at 0.7 s of the timeline, so x = (0.7 - 0.25) / 0.5 = 0.9.
        EXPECT_NEAR(n->localPosition().x, type == LoopType::Restart ? 0.0f : 0.9f, 1e-4f);
        Play(1.6f, 0.1f);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(calls, 3);  // a yoyo passes the callback on the way back too
        EXPECT_NEAR(n->localPosition().x, 1.0f, 1e-4f);
        // The callback sits exactly where the move starts, so x is 0 there in either direction.
        for (float x : xAtCall) EXPECT_NEAR(x, 0.0f, 1e-4f);
    }
}

TEST_F(TweenTest, KillLeavesTheValueAndSkipsCompletion) {
    Transform* n = Node("n");
    int completed = 0;
    Tween move =
        Tween::LocalMoveX(n, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Play(0.5f);
    move.Kill();
    float x = n->localPosition().x;
    // One frame moves x by about 0.17, so the tolerance allows for being a frame off.
    EXPECT_NEAR(x, 5.0f, 0.2f);
    Play(1.0f);
    EXPECT_EQ(n->localPosition().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());

    // A stale handle must not reach the tween that reuses its slot.
    Tween next = Tween::LocalMoveX(n, 0, 1.0f);
    move.Kill();
    move.Complete();
    EXPECT_TRUE(next.IsActive());

    // By target: every tween on it, steps of sequences included; with `complete` they end.
    Transform* other = Node("other");
    Tween::Scale(n, 3.0f, 1.0f);
    Vector3 scaleBefore = n->localScale();
    Tween onOther = Tween::Scale(other, 3.0f, 1.0f);
    // The interval makes this two seconds long, so it is still running after the 1.2 s played
    // below.
    Sequence seq = Sequence::Create(other).Append(Tween::LocalMoveY(n, 4, 1.0f)).AppendInterval(1);
    Play(0.2f);
    // The three are `next`, the scale and the step inside the sequence; `move` is already dead and
    // does not count.
    EXPECT_EQ(Tween::Kill(n), 3);
    Vector3 frozen = n->localPosition();
    Play(1.0f);
    EXPECT_EQ(n->localPosition(), frozen);
    EXPECT_NE(n->localScale(), scaleBefore);
    EXPECT_LT(n->localScale().x, 3.0f);
    EXPECT_TRUE(seq.IsActive());  // only its step on `n` died
    EXPECT_FALSE(onOther.IsActive());
    EXPECT_EQ(other->localScale(), Vector3(3, 3, 3));

    // A material is found by itself; its colour stays where the kill left it.
    MaterialRef material = MakeMaterial("m", Color::white());
    // The link goes to `n`, but the kill below finds the tween through the material it changes.
    Tween::MaterialColor(material, Color::black(), 1.0f).SetLink(n);
    Play(0.2f);
    EXPECT_EQ(Tween::Kill(material), 1);
    Color faded = material->color;
    Play(0.2f);
    EXPECT_EQ(material->color, faded);
    EXPECT_LT(faded.r, 1.0f);

    int ended = 0;
    Tween::Scale(n, 2.0f, 1.0f).OnComplete([&] { ++ended; });
    Play(0.1f);
    // Killing by game object reaches a tween made on its transform. The flag sends it to its end
    // value and fires OnComplete, where a plain kill does neither.
    EXPECT_EQ(Tween::Kill(n->gameObject(), true), 1);
    EXPECT_EQ(n->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenTest, KillByTargetFindsExactlyItsTweensAmongMany) {
    // More targets than one pool chunk holds, so the index grows while it is filled, and kills
    // both before and after the frame that hands killed tweens back.
    constexpr int kTargets = 600;
    std::vector<Transform*> nodes;
    for (int i = 0; i < kTargets; ++i) {
        nodes.push_back(Node("n" + std::to_string(i)));
        // Durations are 1, 2 or 3 s, and only 0.2 s is played, so no tween ends by itself and the
        // counts below depend on the kills alone.
        Tween::LocalMoveX(nodes[i], 1, 1.0f + static_cast<float>(i % 3));
        if (i % 2) Tween::Scale(nodes[i], 2, 1.0f);
    }
    auto tweensOn = [](int i) { return i % 2 ? 2 : 1; };
    Play(0.1f);
    for (int i = 0; i < kTargets; i += 3) ASSERT_EQ(Tween::Kill(nodes[i]), tweensOn(i)) << i;
    Play(0.1f);
    // A frame has passed since the first kills, and the lookup must no longer find those tweens.
    for (int i = 0; i < kTargets; i += 3) ASSERT_EQ(Tween::Kill(nodes[i]), 0) << i;
    // The freed slots go to new tweens, found by their own targets only.
    for (int i = 0; i < kTargets; i += 3) Tween::LocalMoveZ(nodes[i], 1, 1.0f);
    // Every third node has just its new move. The others still have their first tweens, two on odd
    // nodes and one on even ones.
    for (int i = 0; i < kTargets; ++i)
        ASSERT_EQ(Tween::Kill(nodes[i]), i % 3 == 0 ? 1 : tweensOn(i)) << i;
    EXPECT_EQ(TweenManager::instance().playingCount(), 0u);
}

TEST_F(TweenTest, KillByTargetCompletesInTheOrderTheTweensWereMade) {
    Transform* n = Node("n");
    Transform* other = Node("other");
    std::vector<int> order;
    Tween::Scale(n, 2, 1.0f).OnComplete([&] { order.push_back(1); });
    Sequence::Create(other).Append(
        Tween::LocalMoveX(n, 1, 1.0f).OnComplete([&] { order.push_back(2); }));
    Tween::Scale(other, 2, 1.0f).OnComplete([&] { order.push_back(4); });
    Tween::LocalMoveY(n, 1, 1.0f).OnComplete([&] {
        order.push_back(3);
        // A completion that kills another target completes that one's tweens at once.
        EXPECT_EQ(Tween::Kill(other, true), 2);
    });
    Play(0.1f);
    // Counts the two tweens made directly on `n` and the step inside the other node's sequence.
    // The last of them kills `other` from its callback, so 4 is recorded before this call returns.
    // The sequence and the scale make up the 2 expected there.
    EXPECT_EQ(Tween::Kill(n, true), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(TweenManager::instance().playingCount(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndFiringWhatItPasses) {
    Transform* n = Node("n");
    std::vector<std::string> log;
    Sequence seq = Sequence::Create(n)
                       .Append(Tween::LocalMoveX(n, 2, 1.0f))
                       .AppendCallback([&] { log.push_back("middle"); })
                       .Append(Tween::Scale(n, 3.0f, 1.0f))
                       .SetLoops(2, LoopType::Yoyo)
                       .OnComplete([&] { log.push_back("done"); });
    Play(0.3f);
    // From 0.3 s the jump passes the callback at 1 s, passes it again on the way back in the
    // second loop and then finishes, hence "middle" twice before "done".
    seq.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle", "done"}));
    EXPECT_NEAR(n->localPosition().x, 0.0f, 1e-5f);  // yoyo twice: back at the start
    EXPECT_NEAR(n->localScale().x, 1.0f, 1e-5f);
    EXPECT_FALSE(seq.IsActive());

    // Prepending pushes what is there later.
    log.clear();
    auto mark = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Sequence later = Sequence::Create(n)
                         .Append(Tween::LocalMoveX(n, 1, 0.5f).OnComplete(mark("append")))
                         .Prepend(Tween::LocalMoveY(n, 1, 0.25f).OnComplete(mark("prepend")))
                         .PrependInterval(0.25f)
                         .InsertCallback(0.3f, mark("at 0.3"));
    // Prepending 0.25 s of move and then 0.25 s of pause shifts the first move to 0.5 and the
    // second to 0.25, so they end at 1.0 and 0.5. The callback is inserted after the shifts and
    // stays at 0.3.
    EXPECT_FLOAT_EQ(later.Duration(), 1.0f);
    later.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.3", "prepend", "append"}));

    // Finishing a sequence before it ever played must hand each of its slots back only once.
    app.Step(1 / 60.f);
    std::vector<Tween> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(Tween::LocalMoveZ(n, 1, 1.0f));
    for (size_t i = 0; i < fresh.size(); ++i)
        for (size_t j = i + 1; j < fresh.size(); ++j) EXPECT_FALSE(fresh[i] == fresh[j]);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStarts) {
    Transform* n = Node("n");
    // The delay ends at 0.5 s, after `n` is moved to 6, so the tween runs from 6 to 10 and reaches
    // 8 at 1 s. The step on `m` starts at 1 s by the same rule.
    Tween::LocalMoveX(n, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Transform* m = Node("m");
    Sequence::Create(m).AppendInterval(1.0f).Append(
        Tween::LocalMoveX(m, 10, 1.0f).SetEase(Ease::Linear));
    Play(0.25f);
    n->setLocalPosition({6, 0, 0});
    m->setLocalPosition({6, 0, 0});
    Play(0.25f + 0.5f);  // n half way; m still waiting
    EXPECT_NEAR(n->localPosition().x, 8.0f, 1e-3f);
    EXPECT_NEAR(m->localPosition().x, 6.0f, 1e-3f);
    Play(0.5f);
    EXPECT_NEAR(m->localPosition().x, 8.0f, 1e-3f);
}

TEST_F(TweenTest, RelativeMovesAddUp) {
    Transform* n = Node("n");
    n->setPosition({1, 0, 0});
    // Both moves act on the same position at once, so each may add only its own offset. Writing a
    // full position would undo the other: x ends at 1 + 2 and y at 0 + 3.
    Tween::Move(n, {2, 0, 0}, 1.0f).SetRelative();
    Tween::Move(n, {0, 3, 0}, 0.5f).SetRelative().SetEase(Ease::InCubic);
    Tween::Scale(n, 1.0f, 1.0f).SetRelative();
    Play(1.1f);
    EXPECT_NEAR(n->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(n->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(n->localScale().z, 2.0f, 1e-4f);
}

TEST_F(TweenTest, JumpArcsAndLands) {
    Transform* n = Node("n");
    // Starts far too high, so the last check fails if no frame lands in the middle window.
    float highest = 0, lowestMiddle = 10;
    Tween::Jump(n, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, n->position().y);
        float x = n->position().x;
        // At 120 frames a second x moves about 0.033 a frame, so this window, 0.2 wide, catches
        // several frames around the landing at x = 2.
        if (x > 1.9f && x < 2.1f) lowestMiddle = std::min(lowestMiddle, n->position().y);
    });
    Play(1.1f, 1 / 120.f);
    EXPECT_EQ(n->position(), Vector3(4, 0, 0));
    EXPECT_NEAR(highest, 2.0f, 0.01f);
    EXPECT_LT(lowestMiddle, 0.1f);  // touches down between the two hops
}

TEST_F(TweenTest, PunchReturnsExactlyToItsStart) {
    struct Case {
        bool scale;
        int vibrato;
        float elasticity;
        float duration;
    };
    for (const Case& c : {Case{true, 1, 1.0f, 0.25f}, Case{false, 3, 0.4f, 1.0f}}) {
        Transform* n = Node("n");
        n->setLocalPosition({1, 2, 3});
        Vector3 start = c.scale ? n->localScale() : n->localPosition();
        // Both start outside the range allowed below, so an OnUpdate that is not called fails the
        // checks.
        float high = -1, low = 1;
        // Reading y is enough, because the punch is equal on all three axes.
        auto value = [&] { return (c.scale ? n->localScale() : n->localPosition()).y - start.y; };
        Vector3 punch{0.25f, 0.25f, 0.25f};
        (c.scale ? Tween::PunchScale(n, punch, c.duration, c.vibrato, c.elasticity)
                 : Tween::PunchPosition(n, punch, c.duration, c.vibrato, c.elasticity))
            .OnUpdate([&] {
                high = std::max(high, value());
                low = std::min(low, value());
            });
        Play(c.duration + 0.1f);
        // Compared exactly: a remainder left behind would build up over repeated punches.
        EXPECT_EQ(c.scale ? n->localScale() : n->localPosition(), start);
        EXPECT_GT(high, 0.23f);
        EXPECT_LE(high, 0.25f + 1e-6f);
        EXPECT_LT(low, -0.01f);                         // swings back past the start
        // With elasticity 0.4 the swing back may reach -0.25 * 0.4 = -0.1 and no further.
        EXPECT_GE(low, -0.25f * c.elasticity - 1e-6f);  // by no more than the elasticity
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    Transform* n = Node("n");
    n->setLocalPosition({5, 0, 0});
    float farthest = 0;
    Tween::ShakePosition(n, 2.0f, 10.0f, 4, 90.0f).OnUpdate([&] {
        farthest = std::max(farthest, Vector3::Distance(n->localPosition(), {5, 0, 0}));
    });

    // Rotation strength on one axis turns about that own axis only.
    Transform* r = Node("r");
    r->setLocalEulerAngles({0, 30, 0});
    Quaternion rotationStart = r->localRotation();
    float widest = 0;
    bool offAxis = false;
    Tween::ShakeRotation(r, 0.2f, Vector3{0, 15, 0}, 1, 90.0f).OnUpdate([&] {
        // The turn since the start, in the object's own axes. A turn about its own y leaves the x
        // and z parts of this quaternion at zero.
        Quaternion turn = Quaternion::Inverse(rotationStart) * r->localRotation();
        offAxis |= std::fabs(turn.x) > 1e-4f || std::fabs(turn.z) > 1e-4f;
        widest = std::max(widest, Quaternion::Angle(rotationStart, r->localRotation()));
    });

    // Outlasts both shakes, which take 2 s and 0.2 s.
    Play(2.2f);
    EXPECT_EQ(n->localPosition(), Vector3(5, 0, 0));
    EXPECT_GT(farthest, 2.0f);
    EXPECT_LE(farthest, 10.0f + 1e-4f);
    EXPECT_LT(Quaternion::Angle(r->localRotation(), rotationStart), 1e-3f);
    EXPECT_FALSE(offAxis);
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 15.0f + 1e-3f);
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessAdditive) {
    Transform* n = Node("n");
    n->setEulerAngles({0, 10, 0});
    float mostNegative = 0, mostPositive = 0;
    // From 10 to 350 degrees the short way is 20 degrees back through zero, not 340 forward. The
    // callback records the signed turn to show that no frame went the other way.
    Tween::Rotate(n, {0, 350, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        float turned = Mathf::DeltaAngle(10, n->eulerAngles().y);
        mostNegative = std::min(mostNegative, turned);
        mostPositive = std::max(mostPositive, turned);
    });

    Transform* spin = Node("spin");
    spin->setLocalEulerAngles({0, 45, 0});
    Quaternion spinStart = spin->localRotation();
    float farthest = 0;
    Tween::RotateBy(spin, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // A full turn ends where it began, so the end alone cannot show that it happened. Being
        // 180 degrees away on the way round does.
        farthest = std::max(farthest, Quaternion::Angle(spinStart, spin->localRotation()));
    });

    Play(0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(10, n->eulerAngles().y), -10.0f, 0.5f);
    // Half a turn can read as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(45, spin->localEulerAngles().y)), 180.0f, 1.0f);
    Play(0.6f);
    EXPECT_NEAR(mostNegative, -20.0f, 1e-2f);
    EXPECT_LT(mostPositive, 1e-3f);
    EXPECT_NEAR(n->eulerAngles().y, 350.0f, 1e-2f);
    EXPECT_NEAR(farthest, 180.0f, 1.0f);
    EXPECT_LT(Quaternion::Angle(spin->localRotation(), spinStart), 0.01f);
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensWithoutCallbacks) {
    GameObject* doomed = app.scene().Create("doomed");
    Transform* keeper = Node("keeper");
    int updates = 0, completions = 0, laterStep = 0;
    Tween move = Tween::LocalMoveX(doomed->transform(), 5, 1.0f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completions; });
    Tween::DelayedCall(
        0.5f, [&] { ++completions; }, doomed);
    Sequence linked =
        Sequence::Create(doomed).AppendInterval(0.5f).AppendCallback([&] { ++completions; });
    // A step on the doomed object dies alone; the sequence linked elsewhere plays on.
    Sequence other = Sequence::Create(keeper)
                         .Append(Tween::Scale(doomed->transform(), 2.0f, 1.0f).OnComplete([&] {
                             ++completions;
                         }))
                         .AppendCallback([&] { ++laterStep; });

    // Each completion counted above is due at 0.5 s or later, so none has fired when the object is
    // destroyed.
    Play(0.3f);
    int updatesBefore = updates;
    Destroy(doomed);
    Play(1.5f);
    EXPECT_LE(updates, updatesBefore + 1);  // the frame it was destroyed in still moved it
    EXPECT_EQ(completions, 0);
    // The step on the doomed object is gone, yet the callback after it still runs, because the
    // sequence belongs to `keeper`.
    EXPECT_EQ(laterStep, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeWhenUnscaled) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        Time::timeScale = 0.1f;
        float v = 0;
        bool done = false;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
            .SetUnscaled(unscaled)
            .OnComplete([&] { done = true; });
        // Adds up real seconds by hand, since game time runs at a tenth of that. The limit of 10
        // keeps a tween that never finishes from hanging the test.
        float real = 0;
        while (!done && real < 10) {
            app.Step(1 / 60.f);
            real += 1 / 60.f;
        }
        // A quarter second of game time at scale 0.1 takes 0.25 / 0.1 = 2.5 real seconds, while
        // the unscaled tween ignores the scale. One and a half frames of slack cover the stepping.
        EXPECT_NEAR(real, unscaled ? 0.25f : 2.5f, 1.5f / 60);
        // The scale is static and would otherwise slow later tests as well.
        Time::timeScale = 1;
    }
}
TEST_F(TweenTest, WidgetTweensBelongToTheirWidget) {
    GameObject* o = app.scene().Create("hud");
    auto* label = o->AddComponent<Label>();
    auto* image = o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    UiTweens::Fade(label, 0.0f, 0.5f);
    UiTweens::GraphicColor(image, Color::black(), 0.5f).SetEase(Ease::Linear);
    UiTweens::Fill(image, 0.0f, 0.5f);
    UiTweens::SliderValue(slider, 1.0f, 0.5f);
    Tween scale = Tween::Scale(o->transform(), 2.0f, 0.5f);
    Play(0.25f);
    // Stopping the label's own tweens (its fade) leaves the node's and the image's running.
    EXPECT_EQ(Tween::Kill(label), 1);
    float alpha = label->alpha();
    EXPECT_TRUE(scale.IsActive());
    // Takes the total to 0.75 s, past the 0.5 s of the tweens left alive, so they must sit at
    // their end values while the label keeps its partial fade.
    Play(0.5f);
    EXPECT_EQ(label->alpha(), alpha);
    EXPECT_EQ(image->color, Color::black());
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    // Half a second at 60 frames a second gives about 30 steps, so more than 10 shows that
    // listeners are not called just at the end.
    EXPECT_GT(heard, 10);  // listeners hear every step
}
}  // namespace
