#pragma once

struct SceneContext;

// The screens after the level's reward: the mystery chest, the unlock progress and the skin
// reward, wired into the controller with their controls registered by "Owner/name".
void BuildMysteryScreen(SceneContext& context);
void BuildUnlockScreen(SceneContext& context);
void BuildSkinScreen(SceneContext& context);
