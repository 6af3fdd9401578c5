/*
 * Counts requested particles and queues each burst with its pose at the time of the call.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/scene/GameObject.h"

namespace {
constexpr size_t kMaxPendingBursts = 64;  // headless nobody drains them
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    emitted_ += count;
    // A full queue drops the burst, though emitted_ already includes it.
    if (pending_.size() < kMaxPendingBursts)
        pending_.push_back({transform()->position(), transform()->up(), count});
}

void ParticleSystem::Play() {
    playing_ = true;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }
