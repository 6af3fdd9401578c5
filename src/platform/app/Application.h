#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Scene.h"

// The frame loop each program owns. One frame:
//   clock -> posted work -> Input -> UserInterface -> Start -> Physics (fixed steps)
//   -> Update -> Tweens -> LateUpdate -> destruction -> EndOfFrame -> Render
// Engine systems (input, UI, physics, tweens, store, renderer) hook into their phase.
class Application {
public:
    enum class Phase { Input, UserInterface, Physics, Tweens, EndOfFrame, Render, Count };
    using Hook = std::function<void(float deltaTime)>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current() { return current_; }
    Scene& scene() { return *scene_; }
    // Back to a new application's state: no hooks, the scene reset (Scene::Reset), the clock at
    // zero; this one becomes the current one. For a program that plays many short games in one
    // process (the fuzzers) and builds each on the same application.
    void Reset();

    // Physics hooks get the fixed step; the others the frame's scaled delta time.
    void AddHook(Phase phase, Hook hook);
    // Whether the current application draws its frames (a renderer hooked into Render):
    // headless, whatever only shows on screen can be left out.
    static bool Drawing() {
        return current_ && !current_->hooks_[static_cast<int>(Phase::Render)].empty();
    }
    // Runs one frame of `realDeltaTime` seconds of real time.
    void Step(float realDeltaTime);
    // Steps whole frames until `seconds` of real time have passed.
    void Run(float seconds, float frameTime = 1.0f / 60.0f);

private:
    void RunHooks(Phase phase, float dt);

    static inline Application* current_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
    float physicsAccumulator_ = 0.0f;
};
