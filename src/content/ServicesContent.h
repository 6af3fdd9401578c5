#pragma once

struct SceneContext;

// The ad front.
void BuildAdFront(SceneContext& context);
// Registers the analytics start-up to run once the publisher kit has initialised.
void BuildAnalytics(SceneContext& context);
