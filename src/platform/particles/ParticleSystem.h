#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

// Emits short-lived pieces at its object's pose. The renderer simulates and draws the live
// pieces; headless, only the counts are kept.
class ParticleSystem : public Component {
public:
    SABRE_COMPONENT(ParticleSystem, Component);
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

    // Bursts not yet taken by the renderer: where and how many.
    struct Burst {
        Vector3 position;
        Vector3 up;
        int count;
    };
    std::vector<Burst>& pendingBursts() { return pending_; }

private:
    bool playing_ = false;
    long long emitted_ = 0;
    int plays_ = 0;
    std::vector<Burst> pending_;
};
