#pragma once
#include "content/GameScene.h"

class Application;
class Canvas;
class Game;

// What the subsystem builders share while the scene is assembled: the options, the controller to
// wire, and the screens' canvas once it exists.
struct SceneContext {
    Application& app;
    const GameSceneOptions& options;
    Game* game = nullptr;
    Canvas* canvas = nullptr;
    int errors = 0;
};
