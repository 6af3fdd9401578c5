/*
 * Turns bursts into small simulated pieces and moves them until they expire. Spawn mixes fixed
 * numbers for the system's look with the system's own settings and random draws, and copies the
 * result into each piece, so Advance needs only the pieces and a time step. Advance ages, moves
 * and bounces them, then drops the expired ones; Scale works out the drawn size from age, life and
 * size. All draws share one generator state, so changing their number or order alters the pieces
 * that follow.
 */
#include "platform/particles/ParticlePieces.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"

namespace {
constexpr float kGravity = 9.81f;

// How each look behaves; speeds, sizes and lifetimes come from the system itself.
struct LookStyle {
    ParticlePieces::Shape shape;
    // Gravity scale multiplies the system's own gravity: shavings at gravity 1 fall with 0.6 *
    // 9.81, about 5.9.
    float emission, gloss, drag, spin, gravityScale;
    bool floor, sticks, randomHue;
    float brighten;  // mixes the colour towards white
};
LookStyle StyleOf(ParticleSystem::Look look) {
    using L = ParticleSystem::Look;
    using S = ParticlePieces::Shape;
    switch (look) {
        case L::Debris:
            return {S::Cube, 0.0f, 0.2f, 0.2f, 6, 1, true, false, false, 0};
        case L::Shavings:
            return {S::Flake, 0.0f, 0.3f, 1.8f, 12, 0.6f, true, false, false, 0.1f};
        case L::Spark:
            return {S::Shard, 1.0f, 0.0f, 1.0f, 0, 0.5f, false, false, false, 0.45f};
        case L::Blood:
            return {S::Drop, 0.0f, 0.7f, 0.3f, 2, 1, true, true, false, 0};
        case L::Confetti:
            return {S::Flake, 0.15f, 0.2f, 3.0f, 14, 0.35f, true, false, true, 0};
        case L::PowerUp:
            return {S::Diamond, 0.8f, 0.5f, 1.5f, 5, 1, false, false, false, 0.3f};
        case L::FactorUp:
            return {S::Diamond, 0.85f, 0.5f, 1.2f, 6, 1, false, false, false, 0.2f};
        case L::Ore:
            return {S::Rock, 0.0f, 0.8f, 0.2f, 5, 1, true, false, false, 0};
        case L::Glow:
            return {S::Orb, 1.0f, 0.0f, 2.0f, 0, 1, false, false, false, 0.5f};
        case L::Fever:
            return {S::Shard, 1.0f, 0.0f, 0.6f, 0, 1, false, false, true, 0.2f};
    }
    return {S::Cube, 0, 0.2f, 0.2f, 6, 1, true, false, false, 0};
}
}  // namespace

ParticlePieces::ParticlePieces() : state_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u} {
    // Each system its own stream, so two effects bursting in one frame do not fly alike; the
    // order systems are made in is the same every launch, so a run still looks the same.
    static uint32_t made = 0;
    uint32_t z = ++made * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    // Only this word differs between systems. The other three start nonzero, as xorshift could
    // never leave an all-zero state.
    state_[0] ^= z ^ (z >> 16);
}

float ParticlePieces::Unit() {
    // Its own xorshift128, so effects never move the game's shared generator.
    uint32_t t = state_[3];
    t ^= t << 11;
    t ^= t >> 8;
    state_[3] = state_[2];
    state_[2] = state_[1];
    state_[1] = state_[0];
    t ^= state_[0] ^ (state_[0] >> 19);
    state_[0] = t;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return (t >> 8) * (1.0f / 16777216.0f);
}

void ParticlePieces::Spawn(const ParticleSystem& s, Vector3 position, Vector3 up, int count,
                           const GroundQuery& ground) {
    LookStyle style = StyleOf(s.look);
    // Live pieces limit the burst: with 1990 alive, a burst of 50 adds 10. The inner min keeps the
    // unsigned subtraction from wrapping.
    count =
        std::min<int>(count, static_cast<int>(kMaxPieces - std::min(kMaxPieces, pieces_.size())));
    if (count <= 0) return;
    Vector3 axis = up.sqrMagnitude() > 1e-6f ? up.normalized() : Vector3::up();
    // Crossing two nearly parallel vectors leaves almost no length to normalize, so a steep axis
    // is crossed with right instead of up.
    Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                            : Vector3::Cross(axis, Vector3::right()).normalized();
    Vector3 other = Vector3::Cross(axis, side);
    // A spread of 60 gives 0.5, so cosT below runs from 0.5 to 1; 180 covers the whole sphere.
    float cosSpread = std::cos(std::clamp(s.spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
    float floorY = 0;
    // Asked once, at the burst's origin, so all its pieces share one floor height, even those that
    // fly past an edge.
    bool floor = style.floor && ground && ground(position, floorY);
    for (int i = 0; i < count; ++i) {
        Piece p;
        // Uniform over the spherical cap of the cone.
        float cosT = 1.0f - Unit() * (1.0f - cosSpread);
        float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        float phi = Unit() * 2 * Mathf::PI;
        Vector3 dir = axis * cosT + side * (sinT * std::cos(phi)) + other * (sinT * std::sin(phi));
        p.position = position + dir * (s.size * 0.5f);
        p.velocity = dir * (s.startSpeed * Range(0.55f, 1.0f));
        p.rotation = Quaternion::Euler(Range(0, 360), Range(0, 360), Range(0, 360));
        p.spinAxis = Vector3{Range(-1, 1), Range(-1, 1), Range(-1, 1)}.normalized();
        if (p.spinAxis.sqrMagnitude() < 0.1f) p.spinAxis = Vector3::up();
        p.spin = style.spin * Range(0.5f, 1.5f) * 60.0f;
        p.age = 0;
        // The lower bound keeps Scale from dividing by zero when the lifetime is 0.
        p.life = std::max(0.05f, s.lifetime * Range(0.7f, 1.0f));
        p.size = s.size * Range(0.7f, 1.25f);
        p.drag = style.drag;
        p.gravity = s.gravity * style.gravityScale * kGravity;
        p.floor = floor;
        p.floorY = floorY;
        p.sticks = style.sticks;
        p.emission = style.emission;
        p.gloss = style.gloss;
        Color c = s.color;
        if (style.randomHue) {
            c = Color::HSVToRGB(Unit(), Range(0.55f, 0.85f), Range(0.85f, 1.0f));
        } else {
            float k = Range(0.85f, 1.1f);
            c = Color(c.r * k, c.g * k, c.b * k, 1);
        }
        if (style.brighten > 0) c = Color::Lerp(c, Color::white(), style.brighten * Unit());
        p.color = c.WithAlpha(1);
        p.shape = style.shape;
        pieces_.push_back(p);
    }
}

void ParticlePieces::Advance(float dt) {
    if (dt <= 0) return;
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        // Dividing by a factor above 1 means a long step slows a piece but never reverses it.
        p.velocity *= 1.0f / (1.0f + p.drag * dt);
        p.position += p.velocity * dt;
        if (p.spin != 0) p.rotation = Quaternion::AngleAxis(p.spin * dt, p.spinAxis) * p.rotation;
        float half = p.size * 0.35f;
        if (p.floor && p.position.y < p.floorY + half && p.velocity.y < 0) {
            p.position.y = p.floorY + half;
            if (p.sticks) {
                // Gravity pulls again in the next step and this branch puts the piece back, so it
                // stays where it hit.
                p.velocity = {};
                p.spin = 0;
            } else {
                p.velocity.y *= -0.3f;
                p.velocity.x *= 0.6f;
                p.velocity.z *= 0.6f;
                p.spin *= 0.5f;
                // An impact at 5 rebounds at 1.5; one slower than about 1.33 would rebound below
                // 0.4, so it stops instead.
                if (std::fabs(p.velocity.y) < 0.4f) p.velocity.y = 0;
            }
        }
    }
    pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(),
                                 [](const Piece& p) { return p.age >= p.life; }),
                  pieces_.end());
}

// Full size is reached at 1/12 of the life and holds until 0.55; at 0.775 half is left, at 1
// nothing.
float ParticlePieces::Scale(const Piece& p) {
    float t = p.age / p.life;
    return p.size * std::min(1.0f, t * 12.0f) * (1.0f - Mathf::InverseLerp(0.55f, 1.0f, t));
}
