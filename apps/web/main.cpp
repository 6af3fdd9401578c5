// The web build: the game on the page's canvas, with touch, local storage, Web Audio and the
// browser's own services. The browser runs the frame loop; main only sets the game up.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "WebFonts.h"
#include "WebOptions.h"
#include "content/GameScene.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "devtools/Cheats.h"
#include "platform/app/Application.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/web/WebAudioOutput.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebInput.h"
#include "platform/backend/web/WebPage.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/UiPaths.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/SessionRecord.h"

// Whether the page has had a touch, click or key press: Web Audio may start without waiting for
// another one.
// clang-format off
EM_JS(int, sabre_js_touched, (), {
    return navigator.userActivation && navigator.userActivation.hasBeenActive ? 1 : 0;
});

// Phones fire pagehide where they skip beforeunload (a page closed from the app switcher).
EM_JS(void, sabre_js_save_on_pagehide, (), {
    addEventListener("pagehide", function() { _sabre_save(); });
});

// The start-up's steps on the page's timeline, for tests/web/measure.js.
EM_JS(void, sabre_js_mark, (const char* name), {
    if (self.performance && performance.mark) performance.mark(UTF8ToString(name));
});
// ?record=1: the session's lines are kept on the JavaScript side, so that a download still works
// after the module has failed; the error handlers download it once.
EM_JS(void, sabre_js_session_line, (const char* line), {
    (Module['sabreSession'] = Module['sabreSession'] || []).push(UTF8ToString(line));
});
EM_JS(void, sabre_js_session_watch, (), {
    Module['sabreSessionDownload'] = (exitLine) => {
        const lines = (Module['sabreSession'] || []).slice();
        if (exitLine) lines.push(exitLine);
        const url = URL.createObjectURL(new Blob([lines.join('\n') + '\n'], { type: 'text/plain' }));
        const a = document.createElement('a');
        a.href = url;
        a.download = 'sabre.session';
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    };
    const once = () => {
        if (Module['sabreSessionSaved']) return;
        Module['sabreSessionSaved'] = true;
        Module['sabreSessionDownload'](null);
    };
    Module['sabreSessionOnError'] = once;
    addEventListener('error', once);
    addEventListener('unhandledrejection', once);
});
EM_JS(void, sabre_js_session_download, (const char* exitLine), {
    if (Module['sabreSessionDownload']) Module['sabreSessionDownload'](UTF8ToString(exitLine));
});
EM_JS(void, sabre_js_session_error, (), {
    if (Module['sabreSessionOnError']) Module['sabreSessionOnError']();
});
// clang-format on

namespace {
// Everything lives as long as the page: the browser never returns from the frame loop.
struct WebGame {
    explicit WebGame(const WebOptions& options) : services(options.services) {}
    WebBackend backend;
    Renderer renderer;
    WebAudioOutput audio;
    std::unique_ptr<Store> store;
    Application app;
    Services services;
    std::unique_ptr<GameScene> scene;
    std::shared_ptr<WebInput> input;
    std::unique_ptr<SessionRecorder> recorder;
    bool hidden = false;
    bool shown = false;
    bool audioTried = false;
    bool ran = false;
};
WebGame* g_game = nullptr;

// The home-screen icon: the game's own picture of a sword on a plain ground, drawn over
// everything (the build renders the page with ?icon and keeps the screenshot).
void DrawIcon(const std::string& id, UiPainter& p, int width, int height) {
    UiPainter::Transform2D screen;
    float side = float(std::min(width, height));
    Vector2 centre{width * 0.5f, height * 0.5f};
    Vector2 half{side * 0.5f, side * 0.5f};
    p.Image(screen, {0, 0}, {float(width), float(height)}, &p.sprites().white(),
            Color::Hex(0x1f4e8c));
    if (const UiSprite* glow = p.sprites().Find("glow"))
        p.Image(screen, centre - half, centre + half, glow, Color::Hex(0xffd466, 0.7f));
    if (const UiSprite* sword = p.sprites().Find("icon:" + id))
        p.Image(screen, centre - half * 0.9f, centre + half * 0.9f, sword, Color::white());
}

// Web Audio takes a while to start and stays mute until the first touch anyway: it starts with
// the second frame rather than before the first.
void OpenAudio(WebGame& game) {
    game.audioTried = true;
    if (!game.audio.Open()) return;
    AudioOutput::setCurrent(&game.audio);
    if (sabre_js_touched()) WebPage::ResumeAudio();
}

void Frame() {
    WebGame& game = *g_game;
    if (game.hidden) return;  // paused; browsers mostly stop the frames anyway
    if (game.shown && !game.audioTried) OpenAudio(game);
    // The fonts' second parts, once the page has them (at once when the language needs them).
    if (WebFonts::InstallMore()) game.renderer.fonts().AddMore();
    game.backend.PollEvents();
    game.app.Step(game.backend.FrameTime());
    if (!game.shown) {
        game.shown = true;
        WebPage::FirstFrameShown();
    }
    // For tests/web/measure.js, which times the first touch the game takes by it.
    if (!game.ran && game.scene->game && game.scene->game->state == GameState::Run) {
        game.ran = true;
        sabre_js_mark("sabre-first-run");
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    WebGame& game = *g_game;
    if (e->hidden && !game.hidden) {
        game.hidden = true;
        if (game.store) game.store->Flush();
        WebPage::SuspendAudio();
    } else if (!e->hidden && game.hidden) {
        game.hidden = false;
        game.backend.RestartClock();
        WebPage::ResumeAudio();
    }
    return EM_FALSE;
}

// Phones drop the GL context of a page left in the background for long. The renderer's GL
// objects cannot come back by themselves, so the progress is saved and the page starts again
// once the browser offers a new context.
EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Warning("The WebGL context was lost; the game restarts when the browser restores it");
    if (g_game && g_game->store) g_game->store->Flush();
    return EM_TRUE;  // ask for it back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    WebPage::Reload();
    return EM_TRUE;
}

const char* OnUnload(int, const void*, void*) {
    if (g_game && g_game->store) g_game->store->Flush();
    return nullptr;  // no "leave the page?" question
}
}  // namespace

// The page is going away (pagehide): the same save as before an unload.
extern "C" EMSCRIPTEN_KEEPALIVE void sabre_save() { OnUnload(0, nullptr, nullptr); }

#ifdef SABRE_TEST_HOOKS
// For tests: where the game stands, as the simulator's last line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sabre_state() {
    static std::string text;
    text = ExitSummary(g_game && g_game->scene ? g_game->scene->game : nullptr).Dump();
    return text.c_str();
}

// For tests: whether a press on the UI control at `path` would reach it, and where its centre is
// in CSS pixels from the canvas's top-left corner, so that a test can touch it like a player.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sabre_control(const char* path) {
    static std::string text;
    Json out = Json::Object();
    UiPressResult press = UiPaths::CanPress(path ? path : "");
    out.Set("ok", press.ok);
    if (!press.ok) out.Set("error", press.error);
    if (g_game) {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        int w = std::max(1, g_game->backend.width()), h = std::max(1, g_game->backend.height());
        out.Set("x", press.position.x * cssWidth / w);
        out.Set("y", (h - press.position.y) * cssHeight / h);
    }
    text = out.Dump();
    return text.c_str();
}
#endif

int main() {
    sabre_js_mark("sabre-main");
    Log::SetSink([](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error && g_game && g_game->recorder) sabre_js_session_error();
        WebPage::ConsoleLine(level == LogLevel::Error     ? 2
                             : level == LogLevel::Warning ? 1
                                                          : 0,
                             text);
    });
    WebOptions options = WebOptions::FromPage();
    options.services.browserOpener = WebPage::OpenWindow;
    Haptics::SetPlayer(
        [](HapticType type) { WebPage::Vibrate(type == HapticType::MediumImpact ? 25 : 10); });

    g_game = new WebGame(options);
    WebGame& game = *g_game;
    game.backend.setMaxPixelRatio(options.maxPixelRatio);
    if (!game.backend.Open()) {
        WebPage::ShowProblem("This browser cannot show the game: it needs WebGL 2.");
        return 1;
    }
    WebFonts::Install();
    if (!game.renderer.Init())
        Log::Error("The renderer started with errors; the picture may be wrong");
    sabre_js_mark("sabre-renderer");
    game.store = game.backend.OpenStore({});
    WebPage::RequestPersistentStorage();

    Cheats::developmentBuild = options.dev;
    GameSceneOptions scene;
    scene.store = game.store.get();
    scene.services = &game.services;
    scene.rememberConsent = true;
    scene.language = options.language.empty() ? game.backend.SystemLanguage() : options.language;
    scene.screenWidth = game.backend.width();
    scene.screenHeight = game.backend.height();
    scene.assetsDir = "/assets";
    game.scene = std::make_unique<GameScene>(game.app, scene);
    sabre_js_mark("sabre-scene");
    if (options.record) {
        SessionStart start;
        start.version = SessionBuildVersion();
        start.screenWidth = scene.screenWidth;
        start.screenHeight = scene.screenHeight;
        start.language = scene.language;
        start.dev = options.dev;
        start.rememberConsent = scene.rememberConsent;
        start.services = options.services;
        for (const auto& entry : game.store->Snapshot()) start.store.push_back(entry);
        sabre_js_session_watch();
        game.recorder = std::make_unique<SessionRecorder>(
            [](const std::string& line) { sabre_js_session_line(line.c_str()); }, start);
        game.recorder->Attach(game.app);
        // The panel's button saves it with the final line of the moment.
        Cheats::sessionSaver = [] {
            const Game* now = g_game && g_game->scene ? g_game->scene->game : nullptr;
            std::string exit = Json::Object().Set("exit", ExitSummary(now)).Dump();
            sabre_js_session_download(exit.c_str());
        };
    }

    // A service card on screen takes the presses for itself.
    game.input = std::make_shared<WebInput>();
    game.input->setPointerFilter([&game](const InputEvent& e) {
        auto handle = [&] {
            return game.renderer.services().HandlePointer(e, game.backend.width(),
                                                          game.backend.height());
        };
        return game.recorder ? game.recorder->Observe(handle) : handle();
    });
    game.input->setPointerHandOver(
        [&game](std::vector<InputEvent>& events) { game.renderer.services().HandOver(events); });
    game.backend.setInput(game.input.get());
    Input::AddSource(game.input);
    if (!options.icon.empty())
        game.renderer.overlay = [id = options.icon](UiPainter& p, int w, int h) {
            DrawIcon(id, p, w, h);
        };
    game.app.AddHook(Application::Phase::Render, [&game](float dt) {
        game.renderer.Render(game.app.scene(), game.backend.width(), game.backend.height(), dt);
    });

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    sabre_js_save_on_pagehide();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
