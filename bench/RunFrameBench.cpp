#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "content/GameScene.h"
#include "core/Game.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/app/Application.h"
#include "platform/input/InjectingInputSource.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tween.h"
#include "screens/FailState.h"

// The game logic of one running frame (input, behaviours, physics, tweens; no rendering) on a
// busy generated level: the finger held down and swept from side to side every fifth of a
// second, so the blade meets the gates, blocks and obstacles on its way. The sword starts strong
// enough to reach the finish; a run that ends is rebuilt outside the timing.
namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFinger = 1;
constexpr int kSweepFrames = 12;

class RunWorld {
public:
    explicit RunWorld(int level) : services(Quiet()) {
        store.Set("Level", level);
        store.Set("Power", 60);
        GameSceneOptions options;
        options.store = &store;
        options.services = &services;
        scene = std::make_unique<GameScene>(app, options);
        app.Step(kFrame);  // the menu
        Begin();
    }

    Game& game() { return *scene->game; }

    // Into the run with the finger down, and on until it is running steadily.
    void Begin() {
        // A failed run's screen would retry by itself later, rebuilding the level mid-run.
        if (game().fail) Tween::Kill(game().fail);
        if (game().state != GameState::Menu) game().Menu();
        game().Run();
        Input::injector().TouchBegin(kFinger, {540.0f, 400.0f});
        Input::injector().NextFrame();
        app.Step(kFrame);
        for (int i = 0; i < 30; ++i) Frame();
    }

    void Frame() {
        if (++frame_ % kSweepFrames == 0) {
            right_ = !right_;
            Input::injector().TouchMove(kFinger, {right_ ? 680.0f : 400.0f, 400.0f});
        }
        Input::injector().NextFrame();
        app.Step(kFrame);
    }

    bool running() { return game().state == GameState::Run; }

    MemoryStore store;
    Application app;
    Services services;
    std::unique_ptr<GameScene> scene;

private:
    static ServicesOptions Quiet() {
        ServicesOptions options;
        options.analyticsLogFile.clear();
        return options;
    }
    long frame_ = 0;
    bool right_ = false;
};

void BM_RunFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    RunWorld world(static_cast<int>(state.range(0)));
    size_t stages = world.game().level ? world.game().level->stages.size() : 0;
    size_t objects = Scene::current() ? Scene::current()->objectCount() : 0;
    long long frames = 0, allocations = 0, allocatingFrames = 0, runs = 1;
    long long contacts = PhysicsWorld::current() ? PhysicsWorld::current()->contactsBegun() : 0;
    for (auto _ : state) {
        if (!world.running()) {
            state.PauseTiming();
            world.Begin();
            ++runs;
            state.ResumeTiming();
        }
        AllocCounter::Start();
        world.Frame();
        size_t made = AllocCounter::Stop();
        allocations += static_cast<long long>(made);
        allocatingFrames += made > 0;
        ++frames;
    }
    if (PhysicsWorld::current()) contacts = PhysicsWorld::current()->contactsBegun() - contacts;
    state.counters["stages"] = static_cast<double>(stages);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["contacts/frame"] = static_cast<double>(contacts) / std::max(1LL, frames);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / std::max(1LL, frames);
    state.counters["allocatingFrames%"] =
        100.0 * static_cast<double>(allocatingFrames) / std::max(1LL, frames);
}
}  // namespace

// A fixed count of frames, so that two builds time the same frames of the same runs.
BENCHMARK(BM_RunFrame)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(100000);
