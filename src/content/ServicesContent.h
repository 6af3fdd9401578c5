#pragma once

struct SceneContext;

// The settings panel and the rating prompt.
void BuildPanels(SceneContext& context);
// The ad front.
void BuildAdFront(SceneContext& context);
// Registers the analytics start-up to run once the publisher kit has initialised.
void BuildAnalytics(SceneContext& context);
