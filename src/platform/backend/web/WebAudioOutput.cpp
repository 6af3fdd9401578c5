#include "platform/backend/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace {
constexpr int kVoices = 16;
}  // namespace

// The context starts suspended; WebPage::ResumeAudio lets it play after the first gesture. The
// page makes it while the code downloads (index.html), since making one holds the page up for a
// good part of a frame on a slow phone.
// clang-format off
EM_JS(int, sabre_js_audio_open, (int voices), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        // Quoted, so the page's own script finds it under that name after minification.
        var context = Module["sabreAudioContext"] = Module["sabreAudioContext"] || new Context();
        Module.sabreAudio = { context: context, buffers: [null], voices: new Array(voices) };
        return 1;
    } catch (e) {
        return 0;
    }
});

// Buffer ids count from 1; 0 is a clip that could not be loaded.
EM_JS(int, sabre_js_audio_buffer, (const short* samples, int count, int rate), {
    var audio = Module.sabreAudio;
    try {
        var buffer = audio.context.createBuffer(1, count, rate);
        var out = buffer.getChannelData(0);
        // The pointer counts bytes and HEAP16 counts 16-bit items, so address 4096 is item 2048.
        // Dividing by 32768 puts the samples between -1 and just under 1: 16384 becomes 0.5.
        var first = samples >> 1;
        for (var i = 0; i < count; ++i) out[i] = HEAP16[first + i] / 32768;
        audio.buffers.push(buffer);
        return audio.buffers.length - 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sabre_js_audio_busy, (int voice), {
    return Module.sabreAudio.voices[voice] ? 1 : 0;
});

// A mono voice at the listener, as loud as OpenAL's equal-power panning made it (-3 dB a side).
EM_JS(void, sabre_js_audio_play, (int voice, int buffer, float pitch, float volume), {
    var audio = Module.sabreAudio;
    // A sound made before the player's first activation is dropped, not queued: queued, every
    // cut of a first hold would burst out at once when the context starts.
    if (audio.context.state != "running") return;
    var voices = audio.voices;
    var old = voices[voice];
    voices[voice] = null;
    try {
        if (old) old.stop();
    } catch (e) {}
    try {
        var context = audio.context;
        var source = context.createBufferSource();
        var gain = context.createGain();
        source.buffer = audio.buffers[buffer];
        source.playbackRate.value = pitch;
        gain.gain.value = volume * Math.SQRT1_2;
        source.connect(gain);
        gain.connect(context.destination);
        source.onended = function() {
            if (voices[voice] === source) voices[voice] = null;
            gain.disconnect();
        };
        voices[voice] = source;
        source.start();
    } catch (e) {}
});
// The music's voice; 0 while the context is not running, so that the loop starts, fading in,
// only once it can be heard (the caller asks again). Volume changes glide: no step clicks.
EM_JS(int, sabre_js_audio_loop, (int buffer, float volume), {
    var audio = Module.sabreAudio;
    var context = audio.context;
    var loop = audio.loop;
    if (loop && loop.buffer != buffer) {
        try {
            loop.source.stop();
        } catch (e) {}
        loop.gain.disconnect();
        loop = audio.loop = Module["sabreMusic"] = null;
    }
    if (!buffer) return 1;
    if (context.state != "running") return 0;
    try {
        var glide = 0.02;
        if (!loop) {
            var source = context.createBufferSource();
            var gain = context.createGain();
            source.buffer = audio.buffers[buffer];
            source.loop = true;
            gain.gain.value = 0;
            source.connect(gain);
            gain.connect(context.destination);
            source.start();
            loop = audio.loop = { buffer: buffer, source: source, gain: gain };
            // Quoted, so the browser test finds it after minification.
            Module["sabreMusic"] = source;
            glide = 0.3;
        }
        loop.gain.gain.setTargetAtTime(volume * Math.SQRT1_2, context.currentTime, glide);
    } catch (e) {}
    return 1;
});
// clang-format on

bool WebAudioOutput::Open() {
    open_ = sabre_js_audio_open(kVoices) != 0;
    if (!open_) Log::Info("No Web Audio: the game runs silent");
    return open_;
}

int WebAudioOutput::BufferFor(const AudioClip& clip) {
    if (const int* uploaded = buffers_.Find(clip)) return *uploaded;
    int buffer = sabre_js_audio_buffer(clip.samples.data(), static_cast<int>(clip.samples.size()),
                                       clip.sampleRate);
    if (!buffer) Log::Warning("Sound '" + clip.name + "' cannot be loaded");
    // A failed upload is stored as 0 too, so the clip is not tried and logged again at each play.
    buffers_.Store(clip, buffer);
    return buffer;
}

void WebAudioOutput::Play(const AudioClip& clip, float pitch, float volume) {
    if (!open_ || clip.samples.empty()) return;
    int buffer = BufferFor(clip);
    if (!buffer) return;
    // A free voice if there is one, else the next in turn.
    int voice = -1;
    for (int i = 0; i < kVoices && voice < 0; ++i)
        if (!sabre_js_audio_busy(i)) voice = i;
    if (voice < 0) {
        voice = nextVoice_;
        nextVoice_ = (nextVoice_ + 1) % kVoices;
    }
    // At a rate of 0 a source would never reach its end and would keep its voice busy.
    sabre_js_audio_play(voice, buffer, std::clamp(pitch, 0.05f, 8.0f),
                        std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioOutput::Loop(const AudioClip* clip, float volume) {
    if (!open_) return;
    int buffer = clip && !clip->samples.empty() ? BufferFor(*clip) : 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (buffer == loopBuffer_ && (!buffer || volume == loopVolume_)) return;
    if (!sabre_js_audio_loop(buffer, volume)) return;
    loopBuffer_ = buffer;
    loopVolume_ = volume;
}
