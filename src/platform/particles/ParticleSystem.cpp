/*
 * Queues bursts and hands them to the pieces once a frame. Emit records the pose at the moment of
 * the call; LateUpdate spawns the queue, adds a loop's share, then advances old and new pieces
 * together. Disabling drops the queue, pieces and remainder but keeps the playing state.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/app/Application.h"
#include "platform/particles/ParticleGround.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
constexpr size_t kMaxPendingBursts = 64;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Counted before the checks below, so the total is the same with or without drawing.
    emitted_ += count;
    // Nothing would ever take them headless, and nothing shows from a hidden object.
    if (Application::Drawing() && isActiveAndEnabled() && pending_.size() < kMaxPendingBursts)
        pending_.push_back({transform()->position(), transform()->up(), count});
}

void ParticleSystem::Play() {
    playing_ = true;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::LateUpdate() {
    if (!Application::Drawing()) return;
    float dt = Time::deltaTime;
    Scene* scene = gameObject()->scene();
    ParticlePieces::GroundQuery ground = [scene](Vector3 point, float& groundY) {
        return ParticleGround::Below(*scene, point, point.y + 0.05f, groundY);
    };
    for (const Burst& b : pending_) pieces_.Spawn(*this, b.position, b.up, b.count, ground);
    pending_.clear();
    if (loop && playing_ && rate > 0) {
        // At rate 50 and a step of 0.05, 2.5 pieces are due: 2 spawn now, and the 0.5 left makes 3
        // next time.
        carry_ += rate * dt;
        int n = static_cast<int>(carry_);
        carry_ -= n;
        if (n > 0) pieces_.Spawn(*this, transform()->position(), transform()->up(), n, ground);
    }
    pieces_.Advance(dt);
}

void ParticleSystem::OnDisable() {
    pending_.clear();
    pieces_.Clear();
    carry_ = 0.0f;
}
