#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

// The quiet music under the game: the menu's calm loop on every screen between runs, the run's
// livelier one while running and at the finish. A change of mood fades the old loop out and the
// new one in; with sound off it fades out quickly and stays silent. A mood whose clip is not
// made yet (clips are made a frame at a time after the start) is silence until it is.
class Music : public Behaviour {
public:
    SABRE_COMPONENT(Music, Behaviour);
    AudioClipRef menu;
    AudioClipRef run;

    static constexpr float volume = 0.2f;    // well under the effects (0.6 to 1)
    static constexpr float fadeTime = 1.0f;  // seconds from silence to full, and back
    static constexpr float muteTime = 0.1f;  // the same when sound is turned off

    // The clip sounding now (null: none) and its share of `volume`.
    const AudioClip* playing() const { return clip_; }
    float level() const { return level_; }

protected:
    void Update() override;

private:
    const AudioClip* clip_ = nullptr;
    float level_ = 0.0f;
};
