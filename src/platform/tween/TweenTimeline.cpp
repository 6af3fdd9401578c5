// How tweens and sequences move through time: delays, loops, and the steps of a sequence firing
// in time order however long the frame.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace {
bool IsAlive(const TweenNode& n) { return n.state == NodeState::Alive; }

// An event at `t` fires when a forward move from `pos` to `next` passes it; at `pos` itself only
// when the events there have not fired yet.
bool Passed(float t, float pos, float next, bool first) {
    return (t > pos || (first && t == pos)) && t <= next;
}
}  // namespace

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
        for (const SequenceItem& item : n.items)
            n.length = std::max(n.length, item.time + Span(node(item.node)));
        if (n.loops < 0 && n.length <= 0) {
            Log::Warning("Sequence: an empty sequence cannot loop for ever; it plays once");
            n.loops = 1;
        }
        n.seqPos = 0;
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
    if (n.onComplete) n.onComplete();
    n.state = NodeState::Dead;
}

void TweenManager::AdvanceValue(TweenNode& n, float dt) {
    float d = n.duration;
    if (d <= 0) {
        n.loopIndex = std::max(0, n.loops - 1);
        n.loopTime = 0;
        Apply(n);
        if (Call(n, n.onUpdate)) Finish(n);
        return;
    }
    n.loopTime += dt;
    while (n.loopTime >= d) {
        if (n.loops >= 0 && n.loopIndex + 1 >= n.loops) {
            n.loopTime = d;
            Apply(n);
            if (Call(n, n.onUpdate)) Finish(n);
            return;
        }
        n.loopTime -= d;
        ++n.loopIndex;
    }
    Apply(n);
    Call(n, n.onUpdate);
}

void TweenManager::AdvanceSequence(TweenNode& n, float dt) {
    const float length = n.length;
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
            if (Call(n, n.onUpdate)) Finish(n);
            return;
        }
        ++n.loopIndex;
        n.loopTime = 0;
        if (n.loopType == LoopType::Restart) Rewind(n);
        if (!(dt > 0)) break;
    }
    Call(n, n.onUpdate);
}

void TweenManager::SeekForward(TweenNode& seq, float from, float to) {
    float pos = from;
    for (;;) {
        const bool first = seq.seqFirst;
        // The next moment something begins or ends, so that every step sees its siblings' values
        // as they are at that moment.
        float next = to;
        for (const SequenceItem& item : seq.items) {
            const TweenNode& c = node(item.node);
            if (!IsAlive(c)) continue;
            float begin = item.time + (c.kind == TweenKind::Callback ? 0.0f : c.delay);
            float end = item.time + Span(c);
            if (Passed(begin, pos, next, first) && begin < next) next = begin;
            if (Passed(end, pos, next, first) && end < next) next = end;
        }
        // First every step takes its value at `next`, then what happens there fires in order, so
        // a callback sees all steps as they are at its time.
        seq.seqPos = next;
        for (size_t i = 0; i < seq.items.size(); ++i) {
            SequenceItem item = seq.items[i];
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
        for (size_t i = 0; i < seq.items.size(); ++i) {
            SequenceItem item = seq.items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || !Passed(item.time + Span(c), pos, next, first)) continue;
            Call(c, c.onComplete);
            if (!IsAlive(seq) || !Alive(seq)) return;
        }
        seq.seqFirst = false;
        pos = next;
        seq.seqPos = pos;
        if (pos >= to) return;
    }
}

void TweenManager::SeekBackward(TweenNode& seq, float from, float to) {
    float pos = from;
    for (;;) {
        float next = to;
        for (const SequenceItem& item : seq.items) {
            const TweenNode& c = node(item.node);
            if (!IsAlive(c)) continue;
            float begin = item.time + (c.kind == TweenKind::Callback ? 0.0f : c.delay);
            float end = item.time + Span(c);
            if (begin < pos && begin > next) next = begin;
            if (end < pos && end > next) next = end;
        }
        seq.seqPos = next;
        for (size_t i = seq.items.size(); i-- > 0;) {
            SequenceItem item = seq.items[i];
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
        for (size_t i = seq.items.size(); i-- > 0;) {
            SequenceItem item = seq.items[i];
            TweenNode& c = node(item.node);
            if (!IsAlive(c) || c.kind != TweenKind::Callback) continue;
            if (item.time < pos && item.time >= next) {
                Call(c, c.onComplete);
                if (!IsAlive(seq) || !Alive(seq)) return;
            }
        }
        pos = next;
        seq.seqPos = pos;
        if (pos <= to) return;
    }
}

void TweenManager::Rewind(TweenNode& seq) {
    // Latest first, so that of two steps on one value the earliest one's start wins.
    for (size_t i = seq.items.size(); i-- > 0;) {
        TweenNode& c = node(seq.items[i].node);
        if (!IsAlive(c) || !c.started || c.kind == TweenKind::Callback) continue;
        if (!Alive(c)) continue;
        EvaluateChild(c, 0.0f);
        if (!IsAlive(seq) || !Alive(seq)) return;
    }
    seq.seqPos = 0;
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
    Call(c, c.onUpdate);
}
