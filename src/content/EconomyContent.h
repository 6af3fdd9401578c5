#pragma once

struct SceneContext;

// The sword shop and the character shop with their products; wires them into the controller.
void BuildShops(SceneContext& context);
