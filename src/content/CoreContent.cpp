#include "content/CoreContent.h"

#include "content/SceneContext.h"
#include "core/Config.h"
#include "core/Game.h"
#include "platform/scene/Scene.h"

void BuildGameController(SceneContext& context) {
    context.game = NewObject("Game")->AddComponent<Game>();
    context.game->creative = context.options.creative;
}

void BuildTuning(SceneContext& /*context*/) {
    // The record as stored with the scene: a newly made record's values.
    NewObject("Config")->AddComponent<Config>();
}
