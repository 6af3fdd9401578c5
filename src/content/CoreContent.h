#pragma once

struct SceneContext;

// The controller; first, so that it wakes first.
void BuildGameController(SceneContext& context);
// The tuning record; last, so that its load step registers after the ad front exists.
void BuildTuning(SceneContext& context);
