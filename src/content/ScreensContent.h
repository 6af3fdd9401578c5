#pragma once

struct SceneContext;

// The screens' canvas, the nine state screens and the top bar; wires them into the controller.
void BuildScreens(SceneContext& context);
