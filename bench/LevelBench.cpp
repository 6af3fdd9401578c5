#include <benchmark/benchmark.h>

#include "content/LevelContent.h"
#include "content/MeshTable.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/RoadGenerator.h"
#include "level/Theme.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/TweenManager.h"

// What Game.Menu spends on level construction for a level index: the level from its template
// text, the road for its length, bending the level onto the path with the finish row, and the
// colours, the first frame's starts (boxes pick their block and shape); then taking it all down
// again as the next Menu does, and the tween pass of that frame.
static void BM_BuildLevel(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    Application app;
    MemoryStore store;
    Data::SetStore(&store);
    TweenManager::Init(app);
    UseSceneMeshes();
    LevelContent content = BuildLevelContent();
    {
        // The controller and the tuning record are looked up by boxes and the generator; as in
        // the game, they are there (asleep, so that the controller builds no menu of its own).
        WakeScope wake;
        NewObject("Game")->AddComponent<Game>()->setEnabled(false);
        NewObject("Config")->AddComponent<Config>()->setEnabled(false);
    }
    const int index = static_cast<int>(state.range(0));
    Data::setLevel(index);
    size_t stages = 0, points = 0;
    for (auto _ : state) {
        Level* level = content.levelGenerator->Generate(index);
        content.roadGenerator->Generate(index, level->length);
        level->SetPath(content.roadGenerator->path);
        content.theme->UpdateColors();
        stages = level->stages.size();
        points = content.roadGenerator->path->size();
        app.scene().RunStarts();  // the next frame: stages show their boxes, blocks colour
        DestroyImmediate(level->gameObject());
        app.scene().RunDestruction();  // the old road pieces, destroyed at the end of a frame
        // The frame's tween pass hands the killed tweens back to the pool, as the game's does.
        TweenManager::instance().Update(0.0f);
    }
    state.counters["tweenPool"] = static_cast<double>(TweenManager::instance().poolSize());
    state.counters["stages"] = static_cast<double>(stages);
    state.counters["pathPoints"] = static_cast<double>(points);
    state.counters["objects"] = static_cast<double>(app.scene().objectCount());
    Data::SetStore(nullptr);
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
