#pragma once

class LitPipeline;
class MeshCache;
class ParticlePieces;

// Draws a particle system's pieces as small lit meshes; the system moves them, in the update.
namespace ParticleDraw {
void Submit(const ParticlePieces& pieces, LitPipeline& pipeline, MeshCache& meshes);
}  // namespace ParticleDraw
