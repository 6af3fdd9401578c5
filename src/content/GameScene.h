#pragma once
#include <functional>
#include <memory>
#include <string>

class Application;
class Canvas;
class Config;
class Game;
class PhysicsWorld;
class Store;
struct SceneSetup;
struct Services;

struct GameSceneOptions {
    Store* store = nullptr;        // the progress store; Data reads and writes it
    Services* services = nullptr;  // the platform services, already made by the program
    std::string language = "en";   // the device language, for the translation
    int screenWidth = 1080;        // pixels
    int screenHeight = 1920;
    bool creative = false;  // the capture mode for promotional videos
    // The developer panel's keyboard shortcuts from the start (the simulator, whose scripts press
    // keys); otherwise only once the panel was enabled, so a player's stray key does nothing.
    bool devShortcuts = false;
    // The privacy answer is kept in the store, so the dialog asks once (the windowed builds).
    bool rememberConsent = false;
    std::string assetsDir;  // empty: the assets folder the build points at
};

// The game's scene, built the same way by every program: hooks the engine systems (input, user
// interface, physics, tweens, services) into the application, then creates the scene objects in
// start-up order inside one wake scope, wires every reference the controller holds, and lets
// them all wake. The controller's Start (the first frame) credits a pending completion and
// builds the menu.
//
// Each subsystem builds its part in its own function (content/*Content.h), called from
// GameScene.cpp in order; a new subsystem adds one call there.
//
//   Application app;
//   Services services(options);
//   GameScene scene(app, {.store = &store, .services = &services});
//   app.Step(1.0f / 60.0f);
//
// The programs build it through their GameHost, which fills in the store, services, language
// and screen size:
//
//   GameScene* scene = host.Build(GameScene::Builder({.rememberConsent = true}));
//
// Keep the scene alive as long as the application steps; destroy it before the application.
class GameScene {
public:
    GameScene(Application& app, const GameSceneOptions& options);
    // `options` with the host's store, services, language and screen size, for GameHost::Build.
    static std::function<std::unique_ptr<GameScene>(const SceneSetup&)> Builder(
        GameSceneOptions options);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Game* game = nullptr;
    Config* config = nullptr;
    Canvas* canvas = nullptr;  // the screens' canvas
    int contentErrors = 0;     // malformed authored entries reported while loading

private:
    std::unique_ptr<PhysicsWorld> physics_;
    Store* store_;
};
