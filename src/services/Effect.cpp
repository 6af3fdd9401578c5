#include "services/Effect.h"

#include "platform/scene/Scene.h"

namespace {
SingleObject<Effect> g_active;
}

Effect* Effect::active() { return g_active.get(); }

void Effect::Slash(float /*speed*/) {}

void Effect::Fail(Vector3 /*point*/) {}

void Effect::SwordGrow() {}
