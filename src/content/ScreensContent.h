#pragma once

struct SceneContext;

// The screens' canvas, the nine state screens and the top bar, laid out for a 1080 x 1920
// portrait canvas (taller phones keep the width and gain height between the top- and
// bottom-anchored parts); wires them into the controller and registers every control by its
// "Owner/name" path.
void BuildScreens(SceneContext& context);

// The run's screens (ScreensContent.cpp).
void BuildMenuScreen(SceneContext& context);
void BuildRunScreen(SceneContext& context);
void BuildFailScreen(SceneContext& context);
// The finish and the reward (ResultScreens.cpp).
void BuildFinishScreens(SceneContext& context);
void BuildCompleteScreen(SceneContext& context);
// The top bar (TopBarContent.cpp), built last so that it lies over every screen.
void BuildTopBar(SceneContext& context);
