#pragma once

class Effect;
struct SceneContext;

// The effects object: one particle system per kind of event with its look, one sound source per
// sound with its synthesised clip, and the music, all on children of the one Effect.
Effect* BuildEffects(SceneContext& context);
