#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/tween/TweenNode.h"

class Application;

// Owns the pool of tweens and sequences and advances them once a frame, in the frame loop's
// Tweens phase. There is one manager; `Init` hooks it into an application and drops every tween
// left from before.
class TweenManager {
public:
    static TweenManager& instance();
    static void Init(Application& app);

    // Advances every playing tween by the frame's scaled time (unscaled ones by the real time).
    void Update(float deltaTime);
    // Kills everything at once, without callbacks.
    void Clear();
    // Makes room for this many tweens up front, so that the game never grows the pool mid-run.
    void Reserve(size_t count);

    size_t playingCount() const;
    size_t poolSize() const { return chunks_.size() * kChunkSize; }

    // --- used by the Tween and Sequence handles -------------------------------------------------
    uint32_t Create(TweenKind kind);
    TweenNode& node(uint32_t id) { return chunks_[id >> kChunkBits][id & (kChunkSize - 1)]; }
    // The node behind a handle, or null once it was killed, finished or recycled.
    TweenNode* Find(uint32_t id, uint32_t generation);
    void Kill(uint32_t id, bool complete);
    void Complete(uint32_t id);
    int KillByKey(const void* key, bool complete);
    // What Kill(target) finds the tween by; indexed, so killing one item's tweens does not walk
    // every tween that plays.
    void SetKey(uint32_t id, const void* key);
    // Moves a standalone tween into a sequence, starting at `time`.
    bool Adopt(uint32_t sequence, uint32_t child, float time);
    float Span(const TweenNode& n) const;

private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    TweenManager() = default;
    void Grow();
    void Recycle(uint32_t id);
    // The key index: an open-addressed table of key -> first and last tween, the tweens of one
    // key chained through their cold parts in the order their keys were set. It is sized with
    // the pool (a key per tween at most), so a warm pool indexes without allocating.
    struct KeySlot {
        const void* key = nullptr;
        uint32_t first = TweenNode::kNone, last = TweenNode::kNone;
    };
    size_t Home(const void* key) const;    // where the key's probe run starts
    size_t SlotOf(const void* key) const;  // the key's slot, or the empty one it would take
    void Index(uint32_t id, const void* key);
    void Unindex(uint32_t id, const void* key);
    void Rehash(size_t capacity);
    bool Alive(const TweenNode& n) const;
    bool Call(TweenNode& n, TweenCallback& fn);
    bool CallUpdate(TweenNode& n) {
        return n.hasUpdate ? Call(n, n.cold->onUpdate) : n.state == NodeState::Alive;
    }

    void Advance(TweenNode& n, float dt);
    void Start(TweenNode& n);
    void AdvanceValue(TweenNode& n, float dt);
    void AdvanceSequence(TweenNode& n, float dt);
    void Finish(TweenNode& n);
    void Seek(TweenNode& seq, float from, float to);
    void SeekForward(TweenNode& seq, float from, float to);
    void SeekBackward(TweenNode& seq, float from, float to);
    void Rewind(TweenNode& seq);
    void EvaluateChild(TweenNode& child, float local);
    bool KillChildrenByKey(TweenNode& seq, const void* key, bool complete);

    // Value side (TweenApply.cpp).
    void CaptureStart(TweenNode& n);
    void Apply(TweenNode& n);
    Vector3 ShakeOffset(TweenNode& n, float u);
    Vector3 ShakePoint(TweenNode& n, int index);

    std::vector<std::unique_ptr<TweenNode[]>> chunks_;
    std::vector<std::unique_ptr<TweenCold[]>> coldChunks_;
    std::vector<uint32_t> free_;
    // Standalone tweens and sequences in creation order; kNone where one joined a sequence.
    std::vector<uint32_t> playing_;
    std::vector<KeySlot> keys_;  // a power of two, at least twice the pool
    std::vector<std::pair<uint64_t, uint32_t>> killList_;
    bool killing_ = false;
    uint64_t serial_ = 0;
    uint32_t seedCounter_ = 0x2545F491u;
    uint32_t hookGeneration_ = 0;
    bool updating_ = false;
};
