/*
 * Spawns, moves and submits the small meshes thrown out by particle systems. Collect turns a
 * system's bursts and loop rate into calls to Spawn, which fixes a particle's look and motion from
 * the system's settings and a style table; from then on the particle no longer needs its system.
 * Simulate ages, moves and removes particles, and Submit hands the survivors to the lit pipeline
 * as opaque instances. EndFrame belongs after the frame's last Collect, because it drops the loop
 * state of systems that were not collected.
 */
#include "platform/backend/gl/ParticleField.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/LitPipeline.h"
#include "platform/backend/gl/MeshCache.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace {
// Shared by all systems of a field; Spawn cuts a burst short when it is reached.
constexpr size_t kMaxParticles = 6000;
constexpr float kGravity = 9.81f;

// The values index kMeshIds and Submit's table, so the order here and there must agree.
enum MeshKind : uint8_t { Cube, Flake, Shard, Drop, Rock, Orb, Diamond, MeshKindCount };
const char* const kMeshIds[MeshKindCount] = {"fx/cube", "fx/flake", "fx/shard",  "fx/drop",
                                             "fx/rock", "fx/orb",   "fx/diamond"};

// The renderer's own shapes, added to whichever scene's mesh table is in use: a new scene's
// table comes without them.
void RegisterMeshes() {
    // The shapes are added together, so the first id answers for the rest.
    if (MeshLibrary::Has(kMeshIds[0])) return;
    auto add = [](const char* id, std::function<MeshData()> build) {
        MeshLibrary::Add({id, std::move(build)});
    };
    add("fx/cube", [] {
        MeshBuilder b;
        b.Box({}, Vector3::one());
        return b.Build();
    });
    add("fx/flake", [] {
        MeshBuilder b;
        b.Box({}, {1.0f, 0.12f, 0.7f});
        return b.Build();
    });
    add("fx/shard", [] {
        MeshBuilder b;
        // Long on z, so that LookRotation in Submit lays the length along the flight.
        b.Box({}, {0.25f, 0.25f, 1.6f});
        return b.Build();
    });
    add("fx/drop", [] {
        MeshBuilder b;
        b.Sphere({}, 0.55f, 3, 4);
        return b.Build();
    });
    add("fx/rock", [] {
        MeshBuilder b;
        b.Sphere({}, 0.6f, 3, 5);
        return b.Build();
    });
    add("fx/orb", [] {
        MeshBuilder b;
        b.Sphere({}, 0.5f, 4, 6);
        return b.Build();
    });
    add("fx/diamond", [] {
        MeshBuilder b;
        b.Cone({0, 0, 0}, 0.5f, 0.6f, 4);
        b.SetFrame({}, Quaternion::Euler(180, 0, 0));
        b.Cone({0, 0, 0}, 0.5f, 0.6f, 4);
        return b.Build();
    });
}

// How each look behaves; speeds, sizes and lifetimes come from the system itself.
struct LookStyle {
    MeshKind mesh;
    // Drag is a rate per second, spin is multiplied by 60 in Spawn, and gravityScale multiplies
    // the system's own gravity.
    float emission, gloss, drag, spin, gravityScale;
    // Without floor the ground is never queried, and sticks then has no effect. With randomHue the
    // system's colour is ignored.
    bool floor, sticks, randomHue;
    float brighten;  // mixes the colour towards white
};
LookStyle StyleOf(ParticleSystem::Look look) {
    using L = ParticleSystem::Look;
    switch (look) {
        case L::Debris:
            return {Cube, 0.0f, 0.2f, 0.2f, 6, 1, true, false, false, 0};
        case L::Shavings:
            return {Flake, 0.0f, 0.3f, 1.8f, 12, 0.6f, true, false, false, 0.1f};
        case L::Spark:
            // No spin: a moving shard is turned to its velocity when submitted, which would hide
            // it.
            return {Shard, 1.0f, 0.0f, 1.0f, 0, 0.5f, false, false, false, 0.45f};
        case L::Blood:
            return {Drop, 0.0f, 0.7f, 0.3f, 2, 1, true, true, false, 0};
        case L::Confetti:
            // Falling speed settles at gravity divided by drag: with a system gravity of 1 that is
            // 0.35 * 9.81 / 3.0, about 1.14 units a second, so confetti flutters down slowly.
            return {Flake, 0.15f, 0.2f, 3.0f, 14, 0.35f, true, false, true, 0};
        case L::PowerUp:
            return {Diamond, 0.8f, 0.5f, 1.5f, 5, 1, false, false, false, 0.3f};
        case L::FactorUp:
            return {Diamond, 0.85f, 0.5f, 1.2f, 6, 1, false, false, false, 0.2f};
        case L::Ore:
            return {Rock, 0.0f, 0.8f, 0.2f, 5, 1, true, false, false, 0};
        case L::Glow:
            return {Orb, 1.0f, 0.0f, 2.0f, 0, 1, false, false, false, 0.5f};
        case L::Fever:
            return {Shard, 1.0f, 0.0f, 0.6f, 0, 1, false, false, true, 0.2f};
    }
    // A look without a case above behaves like Debris.
    return {Cube, 0, 0.2f, 0.2f, 6, 1, true, false, false, 0};
}
}  // namespace

// The generator needs a state that is not all zero, or it would return zero forever. The seed is
// fixed, so every new field repeats the same sequence.
ParticleField::ParticleField() : state_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u} {
    RegisterMeshes();
}

float ParticleField::Unit() {
    // Its own xorshift128, so effects never move the game's shared generator.
    uint32_t t = state_[3];
    t ^= t << 11;
    t ^= t >> 8;
    state_[3] = state_[2];
    state_[2] = state_[1];
    state_[1] = state_[0];
    t ^= state_[0] ^ (state_[0] >> 19);
    state_[0] = t;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return (t >> 8) * (1.0f / 16777216.0f);
}

void ParticleField::Collect(ParticleSystem& system, float dt, const GroundQuery& ground) {
    for (const ParticleSystem::Burst& b : system.pendingBursts())
        Spawn(system, b.position, b.up, b.count, ground);
    // Bursts are taken once; left in place they would spawn again next frame.
    system.pendingBursts().clear();
    uint64_t id = system.instanceId();
    // Marked before the loop test, so a paused loop keeps its carried fraction.
    seen_[id] = true;
    if (system.loop && system.isPlaying() && system.rate > 0) {
        float& carry = carry_[id];
        // Keeps the fraction of a particle between frames, so low rates still emit: 20 a second at
        // 0.016 s adds 0.32 a frame, the fourth frame reaches 1.28, one particle spawns and 0.28
        // stays.
        carry += system.rate * dt;
        int n = static_cast<int>(carry);
        carry -= n;
        if (n > 0)
            Spawn(system, system.transform()->position(), system.transform()->up(), n, ground);
    }
}

void ParticleField::EndFrame() {
    for (auto it = carry_.begin(); it != carry_.end();)
        it = seen_.count(it->first) ? std::next(it) : carry_.erase(it);
    seen_.clear();
}

void ParticleField::Spawn(const ParticleSystem& s, Vector3 position, Vector3 up, int count,
                          const GroundQuery& ground) {
    LookStyle style = StyleOf(s.look);
    // Trims the burst to the room left: with 5990 particles alive, a burst of 25 gives 10. The
    // inner min keeps the unsigned subtraction from wrapping.
    count = std::min<int>(
        count, static_cast<int>(kMaxParticles - std::min(kMaxParticles, particles_.size())));
    if (count <= 0) return;
    Vector3 axis = up.sqrMagnitude() > 1e-6f ? up.normalized() : Vector3::up();
    // Builds two directions square to the axis. Crossing with up gives almost nothing when the
    // axis is nearly vertical, so right is used there.
    Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                            : Vector3::Cross(axis, Vector3::right()).normalized();
    Vector3 other = Vector3::Cross(axis, side);
    // Spread is the angle from the axis to the cone's edge: 0 sends everything along the axis, 90
    // fills a half sphere, 180 the whole sphere.
    float cosSpread = std::cos(std::clamp(s.spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
    float floorY = 0;
    // Asked once at the burst's centre, so its particles share one floor height even where the
    // ground slopes. With no ground found they fall on until their life ends.
    bool floor = style.floor && ground && ground(position, floorY);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Uniform over the spherical cap of the cone.
        float cosT = 1.0f - Unit() * (1.0f - cosSpread);
        float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        float phi = Unit() * 2 * Mathf::PI;
        Vector3 dir = axis * cosT + side * (sinT * std::cos(phi)) + other * (sinT * std::sin(phi));
        p.position = position + dir * (s.size * 0.5f);
        p.velocity = dir * (s.startSpeed * Range(0.55f, 1.0f));
        p.rotation = Quaternion::Euler(Range(0, 360), Range(0, 360), Range(0, 360));
        p.spinAxis = Vector3{Range(-1, 1), Range(-1, 1), Range(-1, 1)}.normalized();
        // A random vector too short to normalise would leave no axis to spin about.
        if (p.spinAxis.sqrMagnitude() < 0.1f) p.spinAxis = Vector3::up();
        // A style spin of 6 gives 180 to 540 a second.
        p.spin = style.spin * Range(0.5f, 1.5f) * 60.0f;
        p.age = 0;
        // The lower bound also keeps Submit's division by life away from zero.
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
        p.mesh = style.mesh;
        particles_.push_back(p);
    }
}

void ParticleField::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the move below already includes this step's
        // gravity and drag.
        p.velocity.y -= p.gravity * dt;
        // Dividing keeps the factor between 0 and 1 however long the step; subtracting drag * dt
        // could reverse the motion on a slow frame.
        p.velocity *= 1.0f / (1.0f + p.drag * dt);
        p.position += p.velocity * dt;
        if (p.spin != 0) p.rotation = Quaternion::AngleAxis(p.spin * dt, p.spinAxis) * p.rotation;
        float half = p.size * 0.35f;
        // Only falling particles are caught, so one that starts below the floor height can still
        // fly up.
        if (p.floor && p.position.y < p.floorY + half && p.velocity.y < 0) {
            p.position.y = p.floorY + half;
            if (p.sticks) {
                // Gravity pulls again on the next step and this branch puts the particle back, so
                // it stays where it landed.
                p.velocity = {};
                p.spin = 0;
            } else {
                // Landing at 5 units a second bounces back at 1.5; landing at 1 would give 0.3,
                // which the cutoff below turns into rest instead of endless tiny hops.
                p.velocity.y *= -0.3f;
                p.velocity.x *= 0.6f;
                p.velocity.z *= 0.6f;
                p.spin *= 0.5f;
                if (std::fabs(p.velocity.y) < 0.4f) p.velocity.y = 0;
            }
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleField::Submit(LitPipeline& pipeline, MeshCache& meshes) const {
    if (particles_.empty()) return;
    // Repeated after the constructor because the scene's mesh table may have changed since.
    RegisterMeshes();
    const GpuMesh* gpu[MeshKindCount];
    for (int i = 0; i < MeshKindCount; ++i) gpu[i] = &meshes.Get(kMeshIds[i]);
    for (const Particle& p : particles_) {
        // Size is full from a twelfth of the life until 0.55 of it, then shrinks evenly to
        // nothing. A particle not yet simulated has t = 0, hence no size, and is skipped below.
        float t = p.age / p.life;
        // Grow in quickly, shrink out over the last part of the life.
        float scale =
            p.size * std::min(1.0f, t * 12.0f) * (1.0f - Mathf::InverseLerp(0.55f, 1.0f, t));
        if (scale <= 1e-3f) continue;
        // Sparks and streaks point where they fly.
        Quaternion r = p.mesh == Shard && p.velocity.sqrMagnitude() > 1e-4f
                           ? Quaternion::LookRotation(p.velocity)
                           : p.rotation;
        Mat4 m = Mat4::TRS(p.position, r, Vector3::one() * scale);
        pipeline.Add(*gpu[p.mesh], m, p.color, p.emission, p.gloss, false);
    }
}
