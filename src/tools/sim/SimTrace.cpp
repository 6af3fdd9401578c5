/*
 * Turns changes in the game into lines of JSON. WatchGame fills two lists: probes, which keep the
 * last value they reported inside their own closures, and screens, whose last state sits in each
 * entry. Poll compares both with the game as it is now and passes the differences to Emit, which
 * hands one finished line to the writer. Watching alone reports nothing: Attach, or a caller, has
 * to get Poll run.
 */
#include "tools/sim/SimTrace.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/BonusState.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/FinishState.h"
#include "screens/MenuState.h"
#include "screens/MysteryState.h"
#include "screens/RunState.h"
#include "screens/SkinState.h"
#include "screens/UnlockState.h"
#include "services/Rate.h"
#include "services/Settings.h"

void SimTrace::Emit(const std::string& event, const Json& fields) {
    Json line = Json::Object();
    line.Set("frame", static_cast<long long>(Time::frameCount));
    line.Set("time", Json::FromFloat(Time::time));
    line.Set("event", event);
    for (const std::string& key : fields.keys())
        if (const Json* value = fields.Find(key)) line.Set(key, *value);
    writer_(line.Dump());
}

// The remembered value starts empty, so the first value read is reported even when it is 0. An
// empty reading leaves it alone: 5, empty, 5 gives one line, and 5, empty, 6 gives two.
void SimTrace::WatchInt(const std::string& event, std::function<std::optional<int>()> read) {
    AddProbe([event, read = std::move(read), last = std::optional<int>()](SimTrace& trace) mutable {
        std::optional<int> now = read();
        if (!now || now == last) return;
        last = now;
        trace.Emit(event, Json::Object().Set(event, *now));
    });
}

void SimTrace::WatchScreen(const std::string& name, std::function<const GameObject*()> node) {
    screens_.push_back({name, std::move(node)});
}

namespace {
// Looks up the game and its screen again at each call, so a replaced game or screen is followed;
// without either the result is null, which Poll takes as hidden.
template <typename T>
std::function<const GameObject*()> ScreenOf(T* Game::*member) {
    return [member]() -> const GameObject* {
        Game* game = Game::active();
        T* screen = game ? game->*member : nullptr;
        return screen ? screen->gameObject() : nullptr;
    };
}
}  // namespace

void SimTrace::WatchGame() {
    AddProbe([last = std::optional<GameState>()](SimTrace& trace) mutable {
        Game* game = Game::active();
        if (!game || game->state == last) return;
        last = game->state;
        trace.Emit("state", Json::Object().Set("state", GameStateName(game->state)));
    });
    WatchScreen("MenuState", ScreenOf(&Game::menu));
    WatchScreen("RunState", ScreenOf(&Game::run));
    WatchScreen("FailState", ScreenOf(&Game::fail));
    WatchScreen("FinishState", ScreenOf(&Game::finish));
    WatchScreen("BonusState", ScreenOf(&Game::bonus));
    WatchScreen("CompleteState", ScreenOf(&Game::complete));
    WatchScreen("MysteryState", ScreenOf(&Game::mystery));
    WatchScreen("UnlockState", ScreenOf(&Game::unlock));
    WatchScreen("SkinState", ScreenOf(&Game::skin));
    WatchScreen("Settings", ScreenOf(&Game::settings));
    WatchScreen("Rate", ScreenOf(&Game::rate));
    WatchInt("power", []() -> std::optional<int> {
        Player* player = Game::activePlayer();
        if (!player || !player->sword) return std::nullopt;
        return player->sword->power;
    });
    WatchInt("score", []() -> std::optional<int> {
        Player* player = Game::activePlayer();
        if (!player) return std::nullopt;
        return player->score;
    });
    WatchInt("factor", []() -> std::optional<int> {
        Player* player = Game::activePlayer();
        if (!player) return std::nullopt;
        return player->factor;
    });
    WatchInt("money", []() -> std::optional<int> { return Data::money(); });
}

void SimTrace::Attach(Application& app) {
    // The hook keeps a bare pointer to this trace, so the trace must outlive the frames the
    // application runs.
    app.AddHook(Application::Phase::EndOfFrame, [this](float) { Poll(); });
}

void SimTrace::Poll() {
    for (auto& probe : probes_) probe(*this);
    // Two passes put hides first. Going from RunState back to MenuState, a single pass would write
    // the show first, since MenuState is earlier in the list; here the show waits for the second
    // pass, with shown unchanged until then.
    for (bool showing : {false, true}) {
        for (Screen& screen : screens_) {
            const GameObject* object = screen.node();
            bool now = object && object->activeSelf();
            if (now == screen.shown || now != showing) continue;
            screen.shown = now;
            Emit(now ? "show" : "hide", Json::Object().Set("screen", screen.name));
        }
    }
}
