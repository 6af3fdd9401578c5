#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

class ParticleSystem;

// The live pieces of one particle system: each burst becomes small shapes flying out in the
// system's cone, falling, bouncing on the ground below the burst and shrinking away. Only looks:
// its random numbers are its own, so the game plays the same with or without them.
class ParticlePieces {
public:
    enum class Shape : uint8_t { Cube, Flake, Shard, Drop, Rock, Orb, Diamond, Count };
    struct Piece {
        Vector3 position, velocity, spinAxis;
        Quaternion rotation;
        float spin, age, life, size, drag, gravity, floorY, emission, gloss;
        Color color;
        Shape shape;
        bool floor, sticks;
    };
    // Height of the ground under a point, if any.
    using GroundQuery = std::function<bool(Vector3 point, float& groundY)>;
    // Far more than any effect shows at once; a flood of bursts cannot stall the frame.
    static constexpr size_t kMaxPieces = 2000;

    ParticlePieces();
    void Spawn(const ParticleSystem& system, Vector3 position, Vector3 up, int count,
               const GroundQuery& ground);
    void Advance(float dt);
    void Clear() { pieces_.clear(); }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // How large a piece is drawn: grown in quickly, shrunk out over the last part of its life.
    static float Scale(const Piece& piece);

private:
    float Unit();
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

    std::vector<Piece> pieces_;
    uint32_t state_[4];
};
