#pragma once

struct SceneContext;

// The input sampler and the camera rig; wires the camera into the controller.
void BuildRunner(SceneContext& context);
