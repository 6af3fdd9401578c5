#pragma once
#include "platform/scene/Behaviour.h"

class ParticleSystem;

// Gives a looping particle system on the same object a fixed playing time: each Play (seen by
// the play count) runs it for `duration` seconds of game time, then stops it. Celebrations are
// "started" rather than emitted as one burst, and must still end.
class ParticleTimer : public Behaviour {
public:
    SABRE_COMPONENT(ParticleTimer, Behaviour);
    float duration = 1.0f;

protected:
    void Update() override;

private:
    int seenPlays_ = 0;
    float stopAt_ = 0.0f;
};
