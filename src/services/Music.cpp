#include "services/Music.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"

namespace {
bool RunMood(GameState state) { return state == GameState::Run || state == GameState::Finish; }
}  // namespace

void Music::Update() {
    const AudioClip* wanted = nullptr;
    Game* game = Game::active();
    if (game && Data::sound()) {
        const AudioClipRef& mood = RunMood(game->state) ? run : menu;
        if (mood && mood->made() && !mood->samples.empty()) wanted = mood.get();
    }
    // Real time: a paused or slowed game still fades.
    float dt = Time::unscaledDeltaTime;
    if (clip_ != wanted) {
        // The output heard the old loop at silence the frame before: switching from anything
        // louder would click.
        if (level_ <= 0.0f)
            clip_ = wanted;
        else
            level_ = std::max(0.0f, level_ - dt / (Data::sound() ? fadeTime : muteTime));
    } else if (clip_) {
        level_ = std::min(1.0f, level_ + dt / fadeTime);
    }
    if (AudioOutput* output = AudioOutput::current()) output->Loop(clip_, level_ * volume);
}
