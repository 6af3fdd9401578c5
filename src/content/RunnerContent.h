#pragma once

struct SceneContext;
class View;

// The camera rig's framing, chosen on 9:16 and 9:19.5 phones: the road ahead and the full sweep
// of the sword while running, the score tower at the finish.
inline constexpr float kViewAngle = 10.0f;    // pitch of the rig's root
inline constexpr float kFieldOfView = 60.0f;  // vertical, degrees

// The input sampler and the camera rig with its anchors; wires the camera into the controller.
// The character and sword templates come from CharacterContent.h and SwordContent.h.
void BuildRunner(SceneContext& context);
// The rig alone, under no parent: root, camera, six anchors and the fever effect.
View* BuildViewRig(float aspect);
