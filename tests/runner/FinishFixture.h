#pragma once
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Game.h"
#include "items/Carve.h"
#include "items/Cut.h"
#include "items/Door.h"
#include "items/Shield.h"
#include "level/Level.h"
#include "platform/input/Input.h"
#include "platform/input/TouchOwners.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "runner/Control.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "runner/ScoreFactor.h"
#include "runner/Sword.h"
#include "screens/MenuState.h"
#include "screens/RunState.h"

// The real scene, the run started, with the runner handed to a finish choreography directly: the
// state is set and the player's operation called without the finish screens, so a test decides
// when the last hit or the throw comes.
//
//   FinishFixture f({{"Factor", 10}, {"Power", 5}});
//   f.Begin(GameState::Finish);   // the Slice approach
//   f.Wait(0.8f);
//   f.Tap();
class FinishFixture {
public:
    explicit FinishFixture(std::map<std::string, int32_t> stored = {},
                           float frameTime = 1.0f / 60.0f)
        : game(Options(std::move(stored), frameTime)) {
        game.Step(2);
        // Straight into the run, past any menu tutorial; the finish takes over from there.
        game->menu->Hide();
        game->Run();
        TouchOwners::Clear();
        // The finish's tweens carry the runner over the road: its door, shield and boxes would
        // change the power and score a test sets.
        Deactivate<Door>();
        Deactivate<Shield>();
        Deactivate<Cut>();
        Deactivate<Carve>();
        Frame();
    }

    template <typename T>
    static void Deactivate() {
        for (T* item : Scene::current()->FindObjectsOfType<T>())
            item->gameObject()->SetActive(false);
    }

    Player* player() { return game->player.get(); }
    Sword* sword() { return player()->sword; }
    Level* level() { return game->level.get(); }
    Finish* finish() { return level()->finish; }

    // Finish: the Slice approach; Bonus: the Throw rise; Build: the walk.
    void Begin(GameState state) {
        game->run->Hide();
        game->state = state;
        if (state == GameState::Finish) player()->Finish();
        if (state == GameState::Bonus) player()->Bonus();
        if (state == GameState::Build) player()->Build();
    }

    void Frame() {
        Input::injector().NextFrame();
        game.Step();
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / game.frameTime + 0.5f); ++i) Frame();
    }
    // A finger down for a frame and up again.
    void Tap() {
        Input::injector().TouchBegin(kFinger, {540.0f, 400.0f});
        Frame();
        Input::injector().TouchEnd(kFinger, {540.0f, 400.0f});
        Frame();
    }
    // Frames until the game completes, at most `seconds` of game time.
    bool UntilComplete(float seconds = 5.0f) {
        float end = Time::time + seconds;
        while (game.state() != GameState::Complete && Time::time < end) Frame();
        return game.state() == GameState::Complete;
    }

    // The values of the blocks hit so far, from X0 up.
    std::vector<int> HitValues() {
        std::vector<int> hit;
        for (int v = 0; v < finish()->factorsCount; ++v)
            if (finish()->GetFactor(v)->wasHit()) hit.push_back(v);
        return hit;
    }

    GameFixture game;

private:
    static constexpr int kFinger = 1;
    static GameFixture::Options Options(std::map<std::string, int32_t> stored, float frameTime) {
        GameFixture::Options o;
        o.stored = std::move(stored);
        o.frameTime = frameTime;
        return o;
    }
};
