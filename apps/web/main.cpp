// The web build: the web backend (the page's canvas, touch, local storage, Web Audio and the
// browser's own services) under a GameHost. The browser runs the frame loop; main only reads the
// page's options and sets the game up.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "WebCode.h"
#include "WebFonts.h"
#include "WebOptions.h"
#include "content/GameScene.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "devtools/Cheats.h"
#include "platform/app/GameHost.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebPage.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/UiPaths.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/SessionRecord.h"

// clang-format off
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
    WebBackendAwaitingCode backend;
    std::unique_ptr<GameHost> host;
    GameScene* scene = nullptr;
    std::unique_ptr<SessionRecorder> recorder;
    bool hidden = false;
    bool shown = false;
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

void Frame() {
    WebGame& game = *g_game;
    if (game.hidden) return;  // paused; browsers mostly stop the frames anyway
    // Web Audio takes a while to start and stays mute until the first touch anyway: it starts
    // with the second frame rather than before the first.
    if (game.shown) game.host->StartAudio();
    // The fonts' second parts, once the page has them (at once when the language needs them).
    if (WebFonts::InstallMore()) game.backend.renderer().fonts().AddMore();
    game.backend.PollEvents();
    game.host->app().Step(game.backend.FrameTime());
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
        if (game.host) game.host->store().Flush();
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
    if (g_game && g_game->host) g_game->host->store().Flush();
    return EM_TRUE;  // ask for it back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    WebPage::Reload();
    return EM_TRUE;
}

const char* OnUnload(int, const void*, void*) {
    if (g_game && g_game->host) g_game->host->store().Flush();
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

    g_game = new WebGame();
    WebGame& game = *g_game;
    game.backend.setMaxPixelRatio(options.maxPixelRatio);
    WebFonts::Install();
    if (!game.backend.Open()) {
        WebPage::ShowProblem("This browser cannot show the game: it needs WebGL 2.");
        return 1;
    }
    sabre_js_mark("sabre-renderer");
    GameHost::Options hostOptions;
    hostOptions.language = options.language;
    hostOptions.services = options.services;
    hostOptions.audioAtStart = false;
    game.host = std::make_unique<GameHost>(game.backend, std::move(hostOptions));
    WebPage::RequestPersistentStorage();

    Cheats::developmentBuild = options.dev;
    GameSceneOptions sceneOptions;
    sceneOptions.rememberConsent = true;
    sceneOptions.assetsDir = "/assets";
    game.scene = game.host->Build(GameScene::Builder(sceneOptions));
    sabre_js_mark("sabre-scene");
    if (options.record) {
        SessionStart start = SessionStart::Hosted(*game.host, game.backend);
        start.dev = options.dev;
        start.rememberConsent = sceneOptions.rememberConsent;
        start.services = options.services;
        sabre_js_session_watch();
        game.recorder = std::make_unique<SessionRecorder>(
            [](const std::string& line) { sabre_js_session_line(line.c_str()); }, start);
        game.recorder->Attach(game.host->app(), &game.backend);
        // The panel's button saves it with the final line of the moment.
        Cheats::sessionSaver = [] {
            const Game* now = g_game && g_game->scene ? g_game->scene->game : nullptr;
            std::string exit = Json::Object().Set("exit", ExitSummary(now)).Dump();
            sabre_js_session_download(exit.c_str());
        };
    }
    if (!options.icon.empty())
        game.backend.renderer().overlay = [id = options.icon](UiPainter& p, int w, int h) {
            DrawIcon(id, p, w, h);
        };

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    sabre_js_save_on_pagehide();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
