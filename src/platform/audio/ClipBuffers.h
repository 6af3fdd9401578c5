#pragma once
#include <unordered_map>

#include "platform/audio/AudioClip.h"

// The sound device's buffer made for each clip, so that a clip is uploaded once. Clips are
// made once (at their first play at the latest) and live as long as the game; the sample pointer
// and count guard against a new clip taking a freed one's address.
template <typename Buffer>
class ClipBuffers {
public:
    // The buffer stored for `clip`, or null when there is none yet.
    const Buffer* Find(const AudioClip& clip) const {
        auto it = buffers_.find(&clip);
        if (it == buffers_.end() || it->second.samples != clip.samples.data() ||
            it->second.count != clip.samples.size())
            return nullptr;
        return &it->second.buffer;
    }
    void Store(const AudioClip& clip, Buffer buffer) {
        buffers_[&clip] = {buffer, clip.samples.data(), clip.samples.size()};
    }
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& entry : buffers_) visit(entry.second.buffer);
    }

private:
    struct Uploaded {
        Buffer buffer;
        const short* samples;
        size_t count;
    };
    std::unordered_map<const AudioClip*, Uploaded> buffers_;
};
