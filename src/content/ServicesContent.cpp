/*
 * Creates the object carrying the ad component, and starts analytics from the configured or
 * default assets directory, adding the result to the error count.
 */
#include "content/ServicesContent.h"

#include "content/AnalyticsContent.h"
#include "content/LevelContent.h"
#include "content/SceneContext.h"
#include "platform/scene/Scene.h"
#include "services/Ad.h"

void BuildAdFront(SceneContext& /*context*/) { NewObject("Ad")->AddComponent<Ad>(); }

void BuildAnalytics(SceneContext& context) {
    const std::string& assets = context.options.assetsDir;
    context.errors += StartAnalytics(assets.empty() ? DefaultAssetsDir() : assets);
}
