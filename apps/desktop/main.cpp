// The desktop game: a GLFW window with the GLES 3 renderer and OpenAL sound.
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
#include "platform/app/Application.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/backend/glfw/GlfwInput.h"
#include "platform/backend/headless/XdgOpener.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "tools/sim/SessionRecord.h"

namespace {
struct BenchFigures {
    std::vector<double> ms;
    std::vector<int> drawCalls;
    void Print() const {
        // The first frames compile shaders and bake fonts and icons: shown apart.
        const size_t warmUp = std::min<size_t>(30, ms.size() / 2);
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
        std::printf(
            "steady frames %zu  ms/frame mean %.2f  median %.2f  p95 %.2f  max %.2f  "
            "draw calls mean %.1f  max %d\n",
            steady.size(), sum / steady.size(), sorted[sorted.size() / 2],
            sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)], sorted.back(),
            double(calls) / steady.size(), maxCalls);
    }
};
}  // namespace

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
        script = InputScript::Load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "sabre: --input %s\n", error.c_str());
            return 2;
        }
    }
    bool capture = !options.screenshot.empty();
    bool bench = options.benchFrames > 0;

    GlfwBackend backend;
    GlfwBackend::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.samples = options.msaa;
    window.vsync = !capture && !bench;
    if (!backend.Open(window)) return 1;

    Renderer renderer;
    if (!renderer.Init()) Log::Error("The renderer started with errors; the picture may be wrong");
    OpenAlOutput audio;
    if (audio.Open()) AudioOutput::setCurrent(&audio);
    std::unique_ptr<Store> store = backend.OpenStore(options.saveFolder);
    for (const auto& [key, value] : options.sets) store->Set(key, value);
    std::string language = options.language.empty() ? backend.SystemLanguage() : options.language;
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
        Application app;
        options.services.browserOpener = XdgOpener::Open;
        Services services(options.services);
        std::unique_ptr<GameScene> game;
        std::unique_ptr<SessionRecorder> recorder;
        std::unique_ptr<Bot> bot;
        if (options.demo) {
            Input::Install(app);
            BuildDemoScene();
            renderer.overlay = DrawDemoOverlay;
        } else {
            Cheats::developmentBuild = options.dev;
            GameSceneOptions sceneOptions;
            sceneOptions.store = store.get();
            sceneOptions.services = &services;
            sceneOptions.rememberConsent = true;
            sceneOptions.language = language;
            sceneOptions.screenWidth = backend.width();
            sceneOptions.screenHeight = backend.height();
            game = std::make_unique<GameScene>(app, sceneOptions);
            if (options.dev) OpenDeveloperPanelAfterStart(app);
            if (!options.bot.name.empty()) bot = std::make_unique<Bot>(options.bot);
            if (recordFile.is_open()) {
                SessionStart start;
                start.version = SessionBuildVersion();
                start.screenWidth = backend.width();
                start.screenHeight = backend.height();
                start.language = language;
                start.dev = options.dev;
                start.openPanel = options.dev;
                start.rememberConsent = sceneOptions.rememberConsent;
                start.services = options.services;
                for (const auto& entry : store->Snapshot()) start.store.push_back(entry);
                recorder = std::make_unique<SessionRecorder>(
                    [&recordFile](const std::string& line) {
                        recordFile << line << '\n' << std::flush;
                    },
                    start);
                recorder->Attach(app);
            }
        }
        // The mouse is the finger; a service card on screen takes the presses for itself.
        std::shared_ptr<GlfwInput> input = backend.MakeInput();
        input->setPointerFilter([&](const InputEvent& e) {
            auto handle = [&] {
                return renderer.services().HandlePointer(e, backend.width(), backend.height());
            };
            return recorder ? recorder->Observe(handle) : handle();
        });
        input->setPointerHandOver(
            [&](std::vector<InputEvent>& events) { renderer.services().HandOver(events); });
        Input::AddSource(input);
        std::optional<InputScriptPlayer> player;
        if (script) player.emplace(std::move(*script));

        app.AddHook(Application::Phase::Render, [&](float dt) {
            renderer.Render(app.scene(), backend.width(), backend.height(), dt);
        });

        // Captures and benchmarks step a fixed 1/60 s so that they are reproducible.
        const float fixedStep = 1.0f / 60.0f;
        BenchFigures figures;
        double elapsed = 0;
        int frame = 0;
        while (backend.PollEvents()) {
            float dt = capture || bench ? fixedStep : backend.FrameTime();
            std::string error;
            if (player && !player->InjectDue(elapsed, error)) {
                Log::Error("--input: " + error);
                player.reset();
            }
            auto start = std::chrono::steady_clock::now();
            if (bot) bot->BeforeFrame();
            app.Step(dt);
            elapsed += dt;
            if (bot) {
                bot->AfterFrame();
                if (bot->finished()) {
                    if (!bot->failure().empty()) Log::Error("--bot: " + bot->failure());
                    break;
                }
            }
            if (bench) {
                glFinish();
                auto end = std::chrono::steady_clock::now();
                figures.ms.push_back(
                    std::chrono::duration<double, std::milli>(end - start).count());
                figures.drawCalls.push_back(RenderStats::frame().drawCalls);
                if (++frame >= options.benchFrames) break;
            }
            if (capture && Time::time + 1e-4f >= options.screenshotAt) {
                code =
                    WriteScreenshot(options.screenshot, backend.width(), backend.height()) ? 0 : 1;
                break;
            }
            backend.Present();
        }
        if (bench) figures.Print();
        Input::RemoveSource(input.get());
        input->Detach();
        if (recorder) recorder->Finish(game->game);
        recorder.reset();
        game.reset();
    }
    store->Flush();
    AudioOutput::setCurrent(nullptr);
    return code;
}
