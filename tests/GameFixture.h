#pragma once
#include <map>
#include <new>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform/app/Application.h"
#include "platform/render/Mesh.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiPaths.h"

// The real game scene, headless: an in-memory store, the simulated services (headless defaults:
// ads answer by themselves, everything initialises in the first frame) and the scene assembly
// every program uses. Nothing runs until the first Step, whose Start credits a pending
// completion and builds the menu.
//
//   GameFixture game({{"Level", 3}});   // values in the store before the scene starts
//   game.Step();                        // frame 1
//   game->Run();
//   EXPECT_EQ(game.store.Get("LastLevel", -1), 3);
//   EXPECT_EQ(game.CountAnalytics("\"kind\":\"progression\""), 1);
//
// Options let a test change the services (ad mode, init frames, remote values) or the screen.
struct GameFixtureOptions {
    std::map<std::string, int32_t> stored;
    ServicesOptions services;
    bool creative = false;
    bool devShortcuts = true;      // as in the simulator
    bool rememberConsent = false;  // true: the privacy answer kept, as the windowed builds do
    std::string language = "en";   // the device language
    int screenWidth = 1080;
    int screenHeight = 1920;
    float frameTime = 1.0f / 60.0f;
    std::string assetsDir;  // empty: the assets folder the build points at
};

class GameFixture {
public:
    using Options = GameFixtureOptions;

    explicit GameFixture(std::map<std::string, int32_t> stored)
        : GameFixture(WithStored(std::move(stored))) {}
    explicit GameFixture(const Options& options = {})
        : store(Filled(options.stored)),
          services(Quiet(options.services)),
          frameTime(options.frameTime),
          scene(app, SceneOptions(options, store, services)) {
        services.analyticsLog.SetSink(
            [this](const std::string& line) { analytics.push_back(line); });
    }

    // The same as a new fixture made with `options`, for programs that play many short games (the
    // fuzzers): the application's scene is reset instead of remade, and the meshes built from the
    // content are kept, the content being the same. The services and the scene are made again.
    void Reset(const Options& options = {}) {
        scene.~GameScene();
        services.~Services();
        app.Reset();
        store = Filled(options.stored);
        analytics.clear();
        frameTime = options.frameTime;
        new (&services) Services(Quiet(options.services));
        {
            MeshLibrary::KeepBuilt keep;
            new (&scene) GameScene(app, SceneOptions(options, store, services));
        }
        services.analyticsLog.SetSink(
            [this](const std::string& line) { analytics.push_back(line); });
    }

    Game* operator->() { return scene.game; }
    Game& game() { return *scene.game; }
    GameState state() const { return scene.game->state; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(frameTime);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameTime + 0.5f)); }
    // Steps until the state is `target`, at most `seconds`; true when it got there.
    bool StepUntil(GameState target, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime + 0.5f); ++i) {
            if (state() == target) return true;
            app.Step(frameTime);
        }
        return state() == target;
    }
    // Presses a UI control and steps the two frames of the click; false when it cannot be
    // pressed now (the reason is logged).
    bool Press(const std::string& path) {
        if (!UiPaths::Press(path)) return false;
        Step(2);
        return true;
    }

    // Analytics lines written so far that contain `fragment`.
    int CountAnalytics(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : analytics)
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    MemoryStore store;
    std::vector<std::string> analytics;  // every line the services wrote
    Application app;
    Services services;
    float frameTime;
    GameScene scene;

private:
    static Options WithStored(std::map<std::string, int32_t> stored) {
        Options options;
        options.stored = std::move(stored);
        return options;
    }
    static MemoryStore Filled(const std::map<std::string, int32_t>& values) {
        MemoryStore s;
        for (const auto& [key, value] : values) s.Set(key, value);
        return s;
    }
    static ServicesOptions Quiet(ServicesOptions options) {
        options.analyticsLogFile.clear();
        return options;
    }
    static GameSceneOptions SceneOptions(const Options& o, MemoryStore& store, Services& services) {
        GameSceneOptions scene;
        scene.store = &store;
        scene.services = &services;
        scene.creative = o.creative;
        scene.devShortcuts = o.devShortcuts;
        scene.rememberConsent = o.rememberConsent;
        scene.language = o.language;
        scene.screenWidth = o.screenWidth;
        scene.screenHeight = o.screenHeight;
        scene.assetsDir = o.assetsDir;
        return scene;
    }
};
