/*
 * Assembles the scene once, in the constructor. Data gets its store and the engine systems are
 * hooked in first; then one SceneContext passes through the builders, which read the options from
 * it and leave the controller, the canvas and an error count for later ones and for the scene's
 * public fields. Two end-of-frame hooks carry on after that, one saving progress and one building
 * item parts. A host gets here through Builder, which completes the options first.
 */
#include "content/GameScene.h"

#include "content/CoreContent.h"
#include "content/EconomyContent.h"
#include "content/EffectsContent.h"
#include "content/FinishContent.h"
#include "content/ItemMeshes.h"
#include "content/LevelContent.h"
#include "content/MeshTable.h"
#include "content/PanelsContent.h"
#include "content/RunnerContent.h"
#include "content/SceneContext.h"
#include "content/ScreensContent.h"
#include "content/ServicesContent.h"
#include "content/UiPictures.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/app/Application.h"
#include "platform/app/GameHost.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Icons.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"

namespace {
void InstallEngine(Application& app, const GameSceneOptions& options) {
    Input::Install(app);
    Input::SetScreenSize(options.screenWidth, options.screenHeight);
    EventSystem::Install(app);
    TweenManager::Init(app);
    if (options.services) options.services->Attach(app);
    // Consent shares the progress store, and only when the option is set and services exist.
    if (options.services && options.rememberConsent)
        options.services->consent.setStore(options.store);
}

// Moves both level lists out of the content, so its error count is added up before this call.
void WireLevel(Game* game, LevelContent& level) {
    game->levelGenerator = level.levelGenerator;
    game->roadGenerator = level.roadGenerator;
    game->theme = level.theme;
    game->levels = std::move(level.levels);
    game->adLevels = std::move(level.adLevels);
}
}  // namespace

std::function<std::unique_ptr<GameScene>(const SceneSetup&)> GameScene::Builder(
    GameSceneOptions options) {
    // Mutable because each call overwrites the captured copy's host fields. The store and services
    // are kept by address, so they must outlive the scene.
    return [options](const SceneSetup& setup) mutable {
        options.store = &setup.store;
        options.services = &setup.services;
        options.language = setup.language;
        options.screenWidth = setup.screenWidth;
        options.screenHeight = setup.screenHeight;
        return std::make_unique<GameScene>(setup.app, options);
    };
}

GameScene::GameScene(Application& app, const GameSceneOptions& options) : store_(options.store) {
    Data::SetStore(options.store);
    InstallEngine(app, options);
    AddUiPictures();
    physics_ = std::make_unique<PhysicsWorld>(app);

    SceneContext context{app, options};
    UseSceneMeshes();
    {
        // Everything wakes together, in creation order, once every reference is set.
        WakeScope wake;
        BuildGameController(context);
        // Must precede the shops, which parent their panels to the canvas and take the money
        // source from the controller's info.
        BuildScreens(context);
        BuildShops(context);
        BuildPanels(context);
        BuildAdFront(context);
        BuildEffects(context);
        BuildRunner(context);
        BuildBackpack();
        LevelContent level =
            options.assetsDir.empty() ? BuildLevelContent() : BuildLevelContent(options.assetsDir);
        context.errors += level.errors;
        WireLevel(context.game, level);
        BuildAnalytics(context);
        BuildTuning(context);
    }
    // The store is written as Data::EndFrame says, and at once when the game steps to another
    // screen: a crash then loses at most a second of play on one screen.
    if (store_)
        app.AddHook(Application::Phase::EndOfFrame, [this, state = -1](float) mutable {
            // Starting from -1, a first frame in state 0 counts as a change and requests a save; a
            // second frame in state 0 does not. The request comes before EndFrame so the same
            // frame can act on it.
            int now = game ? static_cast<int>(game->state) : -1;
            if (now != state) Data::SaveAtFrameEnd();
            state = now;
            Data::EndFrame(Time::unscaledTimeAsDouble);
        });
    // Work the first frame does not need: one piece a frame after it.
    app.AddHook(Application::Phase::EndOfFrame, [started = false](float) mutable {
        // The first call only sets the flag, so building begins on the second frame.
        if (started) BuildNextItemPart();
        started = true;
    });
    game = context.game;
    config = Config::active();
    canvas = context.canvas;
    contentErrors = context.errors;
}

GameScene::~GameScene() {
    // Clears Data's store only if it is still this scene's, leaving a different one set since then
    // in place.
    if (Data::store() == store_) Data::SetStore(nullptr);
    // The pictures asked for are of this scene's models; a scene built after it asks again.
    Icons::Reset();
}
