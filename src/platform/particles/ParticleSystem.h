#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticlePieces.h"
#include "platform/scene/Behaviour.h"

// Emits short-lived pieces at its object's pose. While a renderer draws the frames, the system
// moves its pieces in the late update, after every other behaviour has emitted; the renderer only
// draws them. Headless, only the counts are kept.
class ParticleSystem : public Behaviour {
public:
    SABRE_COMPONENT(ParticleSystem, Behaviour);
    enum class Look {
        Debris,
        Shavings,
        Spark,
        Blood,
        Confetti,
        PowerUp,
        FactorUp,
        Ore,
        Glow,
        Fever
    };

    Look look = Look::Debris;
    Color color = Color::white();
    float startSpeed = 5.0f;
    float lifetime = 0.8f;
    float size = 0.15f;
    float gravity = 1.0f;  // times world gravity
    float spread = 60.0f;  // cone half-angle about the object's up, degrees
    bool loop = false;     // continuous effects (fever, glow) emit `rate` per second while playing
    float rate = 0.0f;

    void Emit(int count);
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    long long emittedCount() const { return emitted_; }
    int playCount() const { return plays_; }
    const ParticlePieces& pieces() const { return pieces_; }

    int executionOrder() const override { return 1000; }

protected:
    void LateUpdate() override;
    // Nothing shows from a hidden object, nor flies on while it is hidden.
    void OnDisable() override;

private:
    struct Burst {
        Vector3 position;
        Vector3 up;
        int count;
    };

    bool playing_ = false;
    long long emitted_ = 0;
    int plays_ = 0;
    std::vector<Burst> pending_;  // emitted since the last late update
    float carry_ = 0.0f;          // a loop's share of a piece not yet emitted
    ParticlePieces pieces_;
};
