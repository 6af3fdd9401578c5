// The desktop game: a GLFW window with the GLES 3 renderer and OpenAL sound.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "DemoScene.h"
#include "DesktopOptions.h"
#include "Screenshot.h"
#include "platform/app/Application.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"

namespace {
struct BenchFigures {
    std::vector<double> ms;
    std::vector<int> drawCalls;
    void Print() const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : ms) sum += v;
        long calls = 0;
        int maxCalls = 0;
        for (int c : drawCalls) {
            calls += c;
            maxCalls = std::max(maxCalls, c);
        }
        std::printf(
            "frames %zu  ms/frame mean %.2f  median %.2f  p95 %.2f  max %.2f  "
            "draw calls mean %.1f  max %d\n",
            ms.size(), sum / ms.size(), sorted[sorted.size() / 2],
            sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)], sorted.back(),
            double(calls) / drawCalls.size(), maxCalls);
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
    bool capture = !options.screenshot.empty();
    bool bench = options.benchFrames > 0;

    GlfwBackend backend;
    GlfwBackend::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.vsync = !capture && !bench;
    if (!backend.Open(window)) return 1;

    Renderer renderer;
    if (!renderer.Init()) Log::Error("The renderer started with errors; the picture may be wrong");
    OpenAlOutput audio;
    if (audio.Open()) AudioOutput::setCurrent(&audio);

    {
        Application app;
        std::unique_ptr<Store> store = backend.OpenStore(options.saveFolder);
        std::string language =
            options.language.empty() ? backend.SystemLanguage() : options.language;
        Log::Info("Language: " + language);
        BuildDemoScene();

        app.AddHook(Application::Phase::Render, [&](float dt) {
            renderer.Render(app.scene(), backend.width(), backend.height(), dt);
        });

        // Captures and benchmarks step a fixed 1/60 s so that they are reproducible.
        const float fixedStep = 1.0f / 60.0f;
        BenchFigures figures;
        int frame = 0;
        while (backend.PollEvents()) {
            float dt = capture || bench ? fixedStep : backend.FrameTime();
            auto start = std::chrono::steady_clock::now();
            app.Step(dt);
            if (bench) {
                glFinish();
                auto end = std::chrono::steady_clock::now();
                figures.ms.push_back(
                    std::chrono::duration<double, std::milli>(end - start).count());
                figures.drawCalls.push_back(RenderStats::frame().drawCalls);
                if (++frame >= options.benchFrames) break;
            }
            if (capture && Time::time + 1e-4f >= options.screenshotAt) {
                bool ok = WriteScreenshot(options.screenshot, backend.width(), backend.height());
                store->Flush();
                return ok ? 0 : 1;
            }
            backend.Present();
        }
        if (bench) figures.Print();
        store->Flush();
    }
    AudioOutput::setCurrent(nullptr);
    return 0;
}
