#include "content/RunnerContent.h"

#include "content/SceneContext.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/Control.h"
#include "runner/View.h"

void BuildRunner(SceneContext& context) {
    NewObject("Control")->AddComponent<Control>();
    context.game->view = NewObject("View")->AddComponent<View>();
}
