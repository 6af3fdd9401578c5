#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleSystem.h"

class LitPipeline;
class MeshCache;

// Simulates the pieces that particle systems emit: each burst taken from a system becomes small
// lit meshes flying out in the system's cone, falling, bouncing on the ground below the burst and
// shrinking away. Looped systems emit at their rate while they play.
class ParticleField {
public:
    // Height of the ground under a point, if any.
    using GroundQuery = std::function<bool(Vector3 point, float& groundY)>;

    ParticleField();
    // Takes the system's pending bursts and, for a playing loop, this frame's share of its rate.
    void Collect(ParticleSystem& system, float dt, const GroundQuery& ground);
    void Simulate(float dt);
    void Submit(LitPipeline& pipeline, MeshCache& meshes) const;
    void Clear() { particles_.clear(); }
    size_t count() const { return particles_.size(); }

    // Forget loop state of systems that no longer exist.
    void EndFrame();

private:
    struct Particle {
        Vector3 position, velocity, spinAxis;
        Quaternion rotation;
        float spin, age, life, size, drag, gravity, floorY, emission, gloss;
        Color color;
        uint8_t mesh;
        bool floor, sticks;
    };
    void Spawn(const ParticleSystem& system, Vector3 position, Vector3 up, int count,
               const GroundQuery& ground);
    float Unit();
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

    std::vector<Particle> particles_;
    std::unordered_map<uint64_t, float> carry_;
    std::unordered_map<uint64_t, bool> seen_;
    uint32_t state_[4];
};
