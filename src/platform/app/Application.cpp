/*
 * Owns the scene and drives it frame by frame. Step first turns the real time it is given into the
 * global clock, then runs hooks and the scene's own passes in one fixed order, so a later phase
 * sees what earlier ones did in the same frame. Hooks of one phase run in the order they were
 * added. The current application and scene are process-wide, which is why Step makes its scene
 * current again before anything else.
 */
#include "platform/app/Application.h"

#include <algorithm>

#include "platform/app/MainThread.h"
#include "platform/time/Time.h"

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;
}

Application::Application() : scene_(std::make_unique<Scene>()) {
    current_ = this;
    Scene::setCurrent(scene_.get());
    Time::Reset();
}

Application::~Application() {
    // The scene goes while current_ still points here, so code run by its teardown can still ask
    // for the current application.
    scene_.reset();
    if (current_ == this) current_ = nullptr;
    Scene::setCurrent(nullptr);
}

void Application::Reset() {
    for (auto& hooks : hooks_) hooks.clear();
    physicsAccumulator_ = 0.0f;
    scene_->Reset();
    current_ = this;
    Scene::setCurrent(scene_.get());
    Time::Reset();
}

void Application::AddHook(Phase phase, Hook hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Application::RunHooks(Phase phase, float dt) {
    for (auto& hook : hooks_[static_cast<int>(phase)]) hook(dt);
}

void Application::Step(float realDeltaTime) {
    Scene::setCurrent(scene_.get());
    Time::unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, Time::maximumDeltaTime);
    float stop = 1.0f;
    // Counts down in unscaled time: a stop of 0.04 s at 1/60 s frames slows three frames, whatever
    // hitStopScale is. The frame in which it runs out is still slowed as a whole.
    if (Time::hitStopLeft > 0.0f) {
        stop = Time::hitStopScale;
        Time::hitStopLeft -= Time::unscaledDeltaTime;
    }
    Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale * stop;
    // Summed in double: a float clock drifts by a tenth of a second over ten minutes of frames.
    // A test may have set Time::time directly; follow it.
    if (static_cast<float>(Time::timeAsDouble) != Time::time) Time::timeAsDouble = Time::time;
    Time::timeAsDouble += Time::deltaTime;
    Time::unscaledTimeAsDouble += Time::unscaledDeltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    ++Time::frameCount;

    MainThread::Drain();
    RunHooks(Phase::Input, Time::deltaTime);
    RunHooks(Phase::UserInterface, Time::deltaTime);
    scene_->RunStarts();

    if (Time::fixedDeltaTime > 0.0f) {
        physicsAccumulator_ += Time::deltaTime;
        int steps = 0;
        // A small tolerance keeps 0.02 s steps from drifting behind 1/50 s frames.
        while (physicsAccumulator_ >= Time::fixedDeltaTime - 1e-6f) {
            physicsAccumulator_ -= Time::fixedDeltaTime;
            // Eight steps may run in a frame. When a ninth is due, the backlog is dropped, so
            // physics falls behind the clock instead of making a slow frame slower still.
            if (++steps > kMaxPhysicsStepsPerFrame) {
                physicsAccumulator_ = 0.0f;
                break;
            }
            RunHooks(Phase::Physics, Time::fixedDeltaTime);
        }
    }

    scene_->RunUpdates();
    RunHooks(Phase::Tweens, Time::deltaTime);
    scene_->RunLateUpdates();
    scene_->RunDestruction();
    RunHooks(Phase::EndOfFrame, Time::deltaTime);
    RunHooks(Phase::Render, Time::deltaTime);
}

void Application::Run(float seconds, float frameTime) {
    int frames = static_cast<int>(seconds / frameTime + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frameTime);
}
