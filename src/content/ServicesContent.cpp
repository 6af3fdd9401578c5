#include "content/ServicesContent.h"

#include "content/AnalyticsContent.h"
#include "content/LevelContent.h"
#include "content/SceneContext.h"
#include "content/UiBuilder.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/Ad.h"
#include "services/Rate.h"
#include "services/Settings.h"

void BuildPanels(SceneContext& context) {
    Game* game = context.game;
    RectTransform* settings = UiBuilder::Panel("Settings", context.canvas->transform());
    game->settings = settings->gameObject()->AddComponent<Settings>();
    Settings* panel = game->settings;
    UiBuilder::AddButton(settings->transform(), "close", "CLOSE", {0, -700}, {600, 160},
                         [panel] { panel->Hide(); });
    game->rate =
        UiBuilder::Panel("Rate", context.canvas->transform())->gameObject()->AddComponent<Rate>();
}

void BuildAdFront(SceneContext& /*context*/) { NewObject("Ad")->AddComponent<Ad>(); }

void BuildAnalytics(SceneContext& context) {
    const std::string& assets = context.options.assetsDir;
    context.errors += StartAnalytics(assets.empty() ? DefaultAssetsDir() : assets);
}
