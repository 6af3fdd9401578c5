// How tweens and sequences move through time: delays, loops, and the steps of a sequence firing
// in time order however long the frame.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace {
bool IsAlive(const TweenNode& n) { return n.state == NodeState::Alive; }

constexpr size_t kPrefetchAhead = 4;

// The common case, kept inline for speed: a plain getter/setter tween.
bool ApplyAccessor(TweenNode& n) {
    if (n.relative || n.kind > TweenKind::Color) return false;
    float t = n.loopTime / n.duration;
    if (n.loopType == LoopType::Yoyo && (n.loopIndex & 1)) t = 1.0f - t;
    float e = Easing::Evaluate(n.ease, t, n.overshoot);
    TweenValue v;
    v.x = n.from.x + (n.to.x - n.from.x) * e;
    v.y = n.from.y + (n.to.y - n.from.y) * e;
    v.z = n.from.z + (n.to.z - n.from.z) * e;
    v.w = n.from.w + (n.to.w - n.from.w) * e;
    n.set(v);
    return true;
}

// An event at `t` fires when a forward move from `pos` to `next` passes it; at `pos` itself only
// when the events there have not fired yet.
bool Passed(float t, float pos, float next, bool first) {
    return (t > pos || (first && t == pos)) && t <= next;
}
}  // namespace

void TweenManager::Update(float deltaTime) {
    updating_ = true;
    float unscaled = Time::unscaledDeltaTime;
    auto frame = static_cast<uint32_t>(Time::frameCount);
    // Tweens created by callbacks during this pass are appended and start next frame.
    size_t count = playing_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count && playing_[i + kPrefetchAhead] != TweenNode::kNone) {
            const char* ahead = reinterpret_cast<const char*>(&node(playing_[i + kPrefetchAhead]));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        uint32_t id = playing_[i];
        if (id == TweenNode::kNone) continue;  // moved into a sequence
        TweenNode& n = node(id);
        if (IsAlive(n) && !Alive(n)) n.state = NodeState::Dead;  // its object is gone: no callback
        if (IsAlive(n)) {
            // A tween made earlier in this frame has had no time yet: the clock already moved.
            float dt = n.createdFrame == frame ? 0.0f : n.unscaled ? unscaled : deltaTime;
            n.busy = true;
            if (n.started && n.kind != TweenKind::Sequence && n.loopTime + dt < n.duration) {
                n.loopTime += dt;
                if (!ApplyAccessor(n)) Apply(n);
                CallUpdate(n);
            } else {
                Advance(n, dt);
            }
            n.busy = false;
        }
        // Keep every id once in the list, so that Adopt finds the live entry.
        playing_[i] = TweenNode::kNone;
        if (IsAlive(n))
            playing_[kept++] = id;
        else
            Recycle(id);
    }
    for (size_t i = count; i < playing_.size(); ++i) {
        uint32_t id = playing_[i];
        if (id == TweenNode::kNone) continue;
        playing_[i] = TweenNode::kNone;
        if (IsAlive(node(id)))
            playing_[kept++] = id;
        else
            Recycle(id);
    }
    playing_.resize(kept);
    updating_ = false;
}

void TweenManager::Advance(TweenNode& n, float dt) {
    if (!n.started) {
        n.delayElapsed += dt;
        if (n.delayElapsed < n.delay) return;
        dt = n.delayElapsed - n.delay;
        Start(n);
        if (!IsAlive(n) || !Alive(n)) return;
    }
    if (n.kind == TweenKind::Sequence)
        AdvanceSequence(n, dt);
    else
        AdvanceValue(n, dt);
}

void TweenManager::Start(TweenNode& n) {
    n.started = true;
    n.loopIndex = 0;
    n.loopTime = 0;
    if (n.kind == TweenKind::Sequence) {
        // Steps may have changed their delay or loops after they were added.
        for (const SequenceItem& item : n.cold->items)
            n.cold->length = std::max(n.cold->length, item.time + Span(node(item.node)));
        if (n.loops < 0 && n.cold->length <= 0) {
            Log::Warning("Sequence: an empty sequence cannot loop for ever; it plays once");
            n.loops = 1;
        }
        n.cold->seqPos = 0;
        n.seqFirst = true;
        return;
    }
    if (n.loops < 0 && n.duration <= 0) {
        Log::Warning("Tween: a tween of no duration cannot loop for ever; it plays once");
        n.loops = 1;
    }
    CaptureStart(n);
}

void TweenManager::Finish(TweenNode& n) {
    if (!IsAlive(n)) return;
    if (!Alive(n)) {
        n.state = NodeState::Dead;
        return;
    }
    // Still active inside its completion callback, so it can read its own clock.
    if (n.cold->onComplete) n.cold->onComplete();
    n.state = NodeState::Dead;
}

void TweenManager::AdvanceValue(TweenNode& n, float dt) {
    float d = n.duration;
    if (d <= 0) {
        n.loopIndex = std::max(0, n.loops - 1);
        n.loopTime = 0;
        Apply(n);
        if (CallUpdate(n)) Finish(n);
        return;
    }
    n.loopTime += dt;
    while (n.loopTime >= d) {
        if (n.loops >= 0 && n.loopIndex + 1 >= n.loops) {
            n.loopTime = d;
            Apply(n);
            if (CallUpdate(n)) Finish(n);
            return;
        }
        n.loopTime -= d;
        ++n.loopIndex;
    }
    Apply(n);
    CallUpdate(n);
}

void TweenManager::AdvanceSequence(TweenNode& n, float dt) {
    const float length = n.cold->length;
    for (;;) {
        bool backward = n.loopType == LoopType::Yoyo && (n.loopIndex & 1);
        float step = std::min(dt, length - n.loopTime);
        float to = n.loopTime + step;
        if (backward)
            SeekBackward(n, length - n.loopTime, length - to);
        else
            SeekForward(n, n.loopTime, to);
        if (!IsAlive(n) || !Alive(n)) return;
        n.loopTime = to;
        dt -= step;
        if (n.loopTime < length) break;
        if (n.loops >= 0 && n.loopIndex + 1 >= n.loops) {
            if (CallUpdate(n)) Finish(n);
            return;
        }
        ++n.loopIndex;
        n.loopTime = 0;
        if (n.loopType == LoopType::Restart) Rewind(n);
        if (!(dt > 0)) break;
    }
    CallUpdate(n);
}

void TweenManager::SeekForward(TweenNode& seq, float from, float to) {
    float pos = from;
    for (;;) {
        const bool first = seq.seqFirst;
        // The next moment something begins or ends, so that every step sees its siblings' values
        // as they are at that moment.
        float next = to;
        for (const SequenceItem& item : seq.cold->items) {
            const TweenNode& c = node(item.node);
            if (!IsAlive(c)) continue;
            float begin = item.time + (c.kind == TweenKind::Callback ? 0.0f : c.delay);
            float end = item.time + Span(c);
            if (Passed(begin, pos, next, first) && begin < next) next = begin;
            if (Passed(end, pos, next, first) && end < next) next = end;
        }
        // First every step takes its value at `next`, then what happens there fires in order, so
        // a callback sees all steps as they are at its time.
        seq.cold->seqPos = next;
        for (size_t i = 0; i < seq.cold->items.size(); ++i) {
            SequenceItem item = seq.cold->items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || c.kind == TweenKind::Callback) continue;
            if (!Alive(c)) {
                if (!Alive(seq)) return;
                c.state = NodeState::Dead;  // its own object is gone; the rest plays on
                continue;
            }
            float span = Span(c);
            float end = item.time + span;
            float begin = item.time + c.delay;
            if (next < begin || !(pos < end || (first && pos <= end))) continue;
            float local = next >= end ? span : std::max(next - item.time, c.delay);
            EvaluateChild(c, local);
            if (!IsAlive(seq) || !Alive(seq)) return;
        }
        for (size_t i = 0; i < seq.cold->items.size(); ++i) {
            SequenceItem item = seq.cold->items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || !Passed(item.time + Span(c), pos, next, first)) continue;
            Call(c, c.cold->onComplete);
            if (!IsAlive(seq) || !Alive(seq)) return;
        }
        seq.seqFirst = false;
        pos = next;
        seq.cold->seqPos = pos;
        if (pos >= to) return;
    }
}

void TweenManager::SeekBackward(TweenNode& seq, float from, float to) {
    float pos = from;
    for (;;) {
        float next = to;
        for (const SequenceItem& item : seq.cold->items) {
            const TweenNode& c = node(item.node);
            if (!IsAlive(c)) continue;
            float begin = item.time + (c.kind == TweenKind::Callback ? 0.0f : c.delay);
            float end = item.time + Span(c);
            if (begin < pos && begin > next) next = begin;
            if (end < pos && end > next) next = end;
        }
        seq.cold->seqPos = next;
        for (size_t i = seq.cold->items.size(); i-- > 0;) {
            SequenceItem item = seq.cold->items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || c.kind == TweenKind::Callback || !c.started) continue;
            if (!Alive(c)) {
                if (!Alive(seq)) return;
                c.state = NodeState::Dead;
                continue;
            }
            float span = Span(c);
            float end = item.time + span;
            float begin = item.time + c.delay;
            if (end < next || begin > pos) continue;
            float local = next <= begin ? c.delay : next >= end ? span : next - item.time;
            EvaluateChild(c, local);
            if (!IsAlive(seq) || !Alive(seq)) return;
        }
        // Played backwards, a callback fires when the playhead passes it going down.
        for (size_t i = seq.cold->items.size(); i-- > 0;) {
            SequenceItem item = seq.cold->items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || c.kind != TweenKind::Callback) continue;
            if (item.time < pos && item.time >= next) {
                Call(c, c.cold->onComplete);
                if (!IsAlive(seq) || !Alive(seq)) return;
            }
        }
        pos = next;
        seq.cold->seqPos = pos;
        if (pos <= to) return;
    }
}

void TweenManager::Rewind(TweenNode& seq) {
    // Latest first, so that of two steps on one value the earliest one's start wins.
    for (size_t i = seq.cold->items.size(); i-- > 0;) {
        TweenNode& c = node(seq.cold->items[i].node);
        if (!IsAlive(c) || !c.started || c.kind == TweenKind::Callback) continue;
        if (!Alive(c)) continue;
        EvaluateChild(c, 0.0f);
        if (!IsAlive(seq) || !Alive(seq)) return;
    }
    seq.cold->seqPos = 0;
    seq.seqFirst = true;
}

void TweenManager::EvaluateChild(TweenNode& c, float local) {
    if (!c.started) {
        if (local < c.delay) return;
        c.started = true;
        CaptureStart(c);
        if (!IsAlive(c) || !Alive(c)) return;
    }
    float tl = std::max(0.0f, local - c.delay);
    float d = c.duration;
    int loops = std::max(1, c.loops);
    if (d <= 0) {
        c.loopIndex = loops - 1;
        c.loopTime = 0;
    } else {
        int index = static_cast<int>(tl / d);
        if (index >= loops) {
            c.loopIndex = loops - 1;
            c.loopTime = d;
        } else {
            c.loopIndex = index;
            c.loopTime = std::min(d, tl - static_cast<float>(index) * d);
        }
    }
    Apply(c);
    CallUpdate(c);
}
