#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/app/Application.h"
#include "platform/backend/Backend.h"
#include "platform/log/Check.h"
#include "platform/services/Services.h"

class InputSource;
class Store;

// What a scene builder is given: the host's application, store and services, the language and
// the backend's screen size.
struct SceneSetup {
    Application& app;
    Store& store;
    Services& services;
    std::string language;
    int screenWidth = 0, screenHeight = 0;
};

// One program's game put together from a backend, the same way for every program: the store,
// the application and its frame loop, the platform services with the backend's browser opener,
// its sound and haptics; then the scene, which the program's builder makes (this layer knows
// nothing of the game), and the backend's input and picture hooked to it.
//
//   GlfwBackend backend(window);
//   if (!backend.Open()) return 1;
//   GameHost host(backend, {.language = "ru", .services = services});
//   host.store().Set("Level", 3);                         // before the scene reads it
//   GameScene* scene = host.Build(GameScene::Builder({}));
//   while (backend.PollEvents()) { host.app().Step(backend.FrameTime()); backend.Present(); }
//
// The host goes before the backend; once it has built a scene, it flushes the store as it goes.
class GameHost {
public:
    struct Options {
        std::string language;          // empty: the backend's
        ServicesOptions services;      // the backend's browser opener goes in, when it has one
        std::string saveWhere;         // where the backend opens the store
        std::unique_ptr<Store> store;  // given: this store instead of the backend's
        // False: the sound starts when the program calls StartAudio (the web page, whose sound
        // is mute until the first touch anyway).
        bool audioAtStart = true;
    };

    GameHost(Backend& backend, Options options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Builds the scene with `build` (given the SceneSetup, it returns a std::unique_ptr to the
    // scene, or none) and hooks the backend's input and drawing to it. Once per host; returns
    // the scene, which the host keeps until it goes.
    template <class Builder>
    auto Build(Builder&& build) {
        SABRE_CHECK(!built_, "GameHost::Build runs once: make a new host for another scene");
        auto scene = build(Setup());
        auto* built = scene.get();
        scene_ = std::shared_ptr<void>(std::move(scene));
        Connect();
        return built;
    }
    // The backend's sound, when it was left out at the start.
    void StartAudio();

    Application& app() { return *app_; }
    Store& store() { return *store_; }
    Services& services() { return *services_; }
    const std::string& language() const { return language_; }

private:
    SceneSetup Setup();
    void Connect();

    Backend& backend_;
    std::string language_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Services> services_;
    std::shared_ptr<void> scene_;
    std::shared_ptr<InputSource> input_;
    bool audio_ = false;
    bool built_ = false;
};
