// The desktop game: the GLFW backend (window, GLES 3 renderer, OpenAL sound) under a GameHost;
// main parses the options and runs the loop, with the captures, benchmarks, bots and recordings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "DemoScene.h"
#include "DesktopOptions.h"
#include "Screenshot.h"
#include "content/GameScene.h"
#include "devtools/Cheats.h"
#include "platform/app/GameHost.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "tools/sim/SessionRecord.h"

namespace {
// Collects one time and one draw call count per benchmark frame. The two lists must grow together,
// because Print divides the draw calls by the number of steady times.
struct BenchFigures {
    std::vector<double> ms;
    std::vector<int> drawCalls;
    void Print() const {
        // The first frames compile shaders and bake fonts and icons: shown apart.
        const size_t warmUp = std::min<size_t>(30, ms.size() / 2);
        // The warm-up is at most half the frames: 30 of 1000, 10 of 20, 0 of 1. So this returns
        // just when nothing was measured, for instance when the window closes at once, and it
        // protects ms[0] and the divisions below.
        if (ms.size() <= warmUp) return;
        std::printf("first frame %.1f ms\n", ms[0]);
        std::vector<double> steady(ms.begin() + warmUp, ms.end());
        std::vector<double> sorted = steady;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : steady) sum += v;
        long calls = 0;
        int maxCalls = 0;
        for (size_t i = warmUp; i < drawCalls.size(); ++i) {
            calls += drawCalls[i];
            maxCalls = std::max(maxCalls, drawCalls[i]);
        }
        // The percentiles are picked by index from the sorted copy: of 100 steady frames, the
        // median is entry 50 and p95 entry 95, counted from 0.
        std::printf(
            "steady frames %zu  ms/frame mean %.2f  median %.2f  p95 %.2f  max %.2f  "
            "draw calls mean %.1f  max %d\n",
            steady.size(), sum / steady.size(), sorted[sorted.size() / 2],
            sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)], sorted.back(),
            double(calls) / steady.size(), maxCalls);
    }
};
}  // namespace

// Returns 2 for bad options or files that cannot be used, 1 when the window does not open or the
// screenshot fails, and otherwise 0.
int main(int argc, char** argv) {
    DesktopOptions options;
    if (!options.Parse(argc, argv)) {
        std::fprintf(stderr, "sabre: %s\n%s", options.error.c_str(), DesktopOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(DesktopOptions::Usage(), stdout);
        return 0;
    }
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        // Loaded before the window opens, so a bad script ends the program without a window
        // flashing up.
        script = InputScript::Load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "sabre: --input %s\n", error.c_str());
            return 2;
        }
    }
    bool capture = !options.screenshot.empty();
    bool bench = options.benchFrames > 0;

    GlfwBackend::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.samples = options.msaa;
    // Waiting for the display would slow a capture down and hide the true frame times of a
    // benchmark.
    window.vsync = !capture && !bench;
    GlfwBackend backend(window);
    if (!backend.Open()) return 1;

    GameHost::Options hostOptions;
    hostOptions.language = options.language;
    hostOptions.services = options.services;
    hostOptions.saveWhere = options.saveFolder;
    GameHost host(backend, std::move(hostOptions));
    // Has to come before the scene is built, so that the game starts with these values.
    for (const auto& [key, value] : options.sets) host.store().Set(key, value);
    // Declared outside the block below because the recorder's callback keeps a reference to it:
    // the recorder is destroyed first, while the stream still exists.
    std::ofstream recordFile;
    if (!options.recordFile.empty() && !options.demo) {
        recordFile.open(options.recordFile, std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "sabre: --record %s: cannot be written\n",
                         options.recordFile.c_str());
            return 2;
        }
    }

    int code = 0;
    {
        // Stays null in the demo. The recorder and the bot are created in the other branch alone,
        // next to the one that sets this.
        GameScene* game = nullptr;
        std::unique_ptr<SessionRecorder> recorder;
        std::unique_ptr<Bot> bot;
        if (options.demo) {
            host.Build([](const SceneSetup& setup) {
                Input::Install(setup.app);
                BuildDemoScene();
                return std::unique_ptr<GameScene>();
            });
            backend.renderer().overlay = DrawDemoOverlay;
        } else {
            Cheats::developmentBuild = options.dev;
            GameSceneOptions sceneOptions;
            sceneOptions.rememberConsent = true;
            game = host.Build(GameScene::Builder(sceneOptions));
            if (options.dev) OpenDeveloperPanelAfterStart(host.app());
            if (!options.bot.name.empty()) bot = std::make_unique<Bot>(options.bot);
            if (recordFile.is_open()) {
                SessionStart start = SessionStart::Hosted(host, backend);
                start.dev = options.dev;
                start.openPanel = options.dev;
                start.rememberConsent = sceneOptions.rememberConsent;
                start.services = options.services;
                recorder = std::make_unique<SessionRecorder>(
                    [&recordFile](const std::string& line) {
                        // Flushed line by line, so a session that ends in a crash still leaves
                        // what was recorded up to then.
                        recordFile << line << '\n' << std::flush;
                    },
                    start);
                recorder->Attach(host.app(), &backend);
            }
        }
        std::optional<InputScriptPlayer> player;
        if (script) player.emplace(std::move(*script));

        // Captures and benchmarks step a fixed 1/60 s so that they are reproducible.
        const float fixedStep = 1.0f / 60.0f;
        BenchFigures figures;
        double elapsed = 0;
        int frame = 0;
        while (backend.PollEvents()) {
            float dt = capture || bench ? fixedStep : backend.FrameTime();
            std::string error;
            // Due input goes in before the step that should see it, against the time elapsed so
            // far, which is 0 on the first frame. If the script fails, it is dropped and the game
            // runs on.
            if (player && !player->InjectDue(elapsed, error)) {
                Log::Error("--input: " + error);
                player.reset();
            }
            auto start = std::chrono::steady_clock::now();
            if (bot) bot->BeforeFrame();
            host.app().Step(dt);
            elapsed += dt;
            if (bot) {
                bot->AfterFrame();
                if (bot->finished()) {
                    if (!bot->failure().empty()) Log::Error("--bot: " + bot->failure());
                    break;
                }
            }
            if (bench) {
                // GL calls may return before the GPU has done the work; waiting here makes the
                // measured time include the drawing.
                glFinish();
                auto end = std::chrono::steady_clock::now();
                figures.ms.push_back(
                    std::chrono::duration<double, std::milli>(end - start).count());
                figures.drawCalls.push_back(RenderStats::frame().drawCalls);
                if (++frame >= options.benchFrames) break;
            }
            // Sixty float steps of 1/60 s can add up to slightly less than 1; the small allowance
            // stops that from costing one more frame. The picture is taken before Present, while
            // the framebuffer still holds the frame just drawn.
            if (capture && Time::time + 1e-4f >= options.screenshotAt) {
                code =
                    WriteScreenshot(options.screenshot, backend.width(), backend.height()) ? 0 : 1;
                break;
            }
            backend.Present();
        }
        if (bench) figures.Print();
        // A recorder exists only where the game was built, so `game` is not null here.
        if (recorder) recorder->Finish(game->game);
    }
    return code;
}
