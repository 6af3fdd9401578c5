#pragma once
#include <memory>

#include "GameFixture.h"
#include "core/Game.h"
#include "items/Shield.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"

// The real scene at the menu of level 0, with a finger to run and drag with. The finger goes
// down at the bottom of the screen's middle, where no control of the menu sits. The menu takes
// touches once its drag hint has popped in (0.25 s).
class RunnerFixture {
public:
    explicit RunnerFixture(const GameFixture::Options& options = {}) : game(options) {
        game.Step();
        game.StepSeconds(0.3f);
    }

    Player* player() { return game->player.get(); }
    Sword* sword() { return player()->sword; }
    View* view() { return game->view; }
    float width() const { return static_cast<float>(Input::screenWidth()); }

    // The touch that starts the run (the menu starts it on the frame the finger goes down).
    void Touch(float x = -1.0f) {
        x_ = x < 0.0f ? width() * 0.5f : x;
        Input::injector().TouchBegin(kFinger, {x_, kY});
        Frame();
    }
    // Drags by `dx` pixels over one frame.
    void Drag(float dx) {
        x_ += dx;
        Input::injector().TouchMove(kFinger, {x_, kY});
        Frame();
    }
    void Release() {
        Input::injector().TouchEnd(kFinger, {x_, kY});
        Frame();
    }
    void Frame() {
        Input::injector().NextFrame();
        game.Step();
    }
    // Holds (or leaves) the finger for `seconds`.
    void Wait(float seconds) { game.StepSeconds(seconds); }
    // Takes the shields off the road, so a run held straight reaches the finish.
    void ClearShields() {
        for (Shield* shield : Scene::current()->FindObjectsOfType<Shield>())
            shield->gameObject()->SetActive(false);
    }

    GameFixture game;

private:
    static constexpr int kFinger = 1;
    static constexpr float kY = 400.0f;
    float x_ = 0.0f;
};
