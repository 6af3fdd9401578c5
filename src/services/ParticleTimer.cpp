/*
 * Sets a new stop time whenever the play count changes, and stops the system once game time
 * reaches it. With `duration` 2, a replay at 1.5 s ends at 3.5 s.
 */
#include "services/ParticleTimer.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void ParticleTimer::Update() {
    ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system) return;
    if (system->playCount() != seenPlays_) {
        seenPlays_ = system->playCount();
        stopAt_ = Time::time + duration;
    }
    if (system->isPlaying() && Time::time >= stopAt_) system->Stop();
}
