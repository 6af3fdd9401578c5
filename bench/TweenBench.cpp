#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/app/Application.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "AllocCounter.h"

namespace {
constexpr int kTweens = 5000;

// One frame of the tween phase only, as the frame loop runs it.
void TweenFrame(float dt) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    TweenManager::instance().Update(dt);
}

void BM_FloatTweenFrame(benchmark::State& state) {
    Application app;
    TweenManager::Init(app);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + i * 0.0001f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenFrame(1 / 60.f);
    for (auto _ : state) {
        TweenFrame(1 / 60.f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["playing"] = static_cast<double>(TweenManager::instance().playingCount());
    Tween::KillAll();
}
BENCHMARK(BM_FloatTweenFrame);

void BM_TransformTweenFrame(benchmark::State& state) {
    Application app;
    TweenManager::Init(app);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = app.scene().Create("n")->transform();
        Tween::LocalMove(t, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenFrame(1 / 60.f);
    for (auto _ : state) TweenFrame(1 / 60.f);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Tween::KillAll();
}
BENCHMARK(BM_TransformTweenFrame);

// Heap allocations made by making a tween (with callbacks) or a small sequence and playing it to
// its end, once the pool is warm. The figure to watch is allocs_per_tween: it should be 0.
void BM_AllocationsPerTween(benchmark::State& state) {
    Application app;
    TweenManager::Init(app);
    TweenManager::instance().Reserve(kTweens);
    GameObject* owner = app.scene().Create("owner");
    Transform* t = owner->transform();
    float value = 0;
    int done = 0;
    auto cycle = [&] {
        Tween::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 0.05f)
            .SetLink(owner)
            .SetEase(Ease::OutBack)
            .OnUpdate([&value] { benchmark::DoNotOptimize(value); })
            .OnComplete([&done] { ++done; });
        Tween::PunchScale(t, {0.25f, 0.25f, 0.25f}, 0.05f, 1, 1.0f);
        Sequence::Create(owner)
            .Append(Tween::LocalMoveX(t, 1, 0.02f))
            .Join(Tween::Scale(t, 2.0f, 0.02f))
            .InsertCallback(0.01f, [&done] { ++done; })
            .AppendInterval(0.01f);
        for (int f = 0; f < 4; ++f) TweenFrame(1 / 60.f);
    };
    for (int i = 0; i < 16; ++i) cycle();  // warm-up: pool, lists and step lists grow here
    size_t made = 0;
    for (auto _ : state) {
        AllocCounter::Start();
        cycle();
        made += AllocCounter::Stop();
    }
    // Four tweens a cycle: the float, the punch and the sequence's two steps.
    state.counters["allocs_per_tween"] =
        static_cast<double>(made) / (static_cast<double>(state.iterations()) * 4);
    state.counters["playing_after"] = static_cast<double>(TweenManager::instance().playingCount());
    Tween::KillAll();
}
BENCHMARK(BM_AllocationsPerTween);
}  // namespace
