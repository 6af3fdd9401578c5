/*
 * Assembles a timeline by handing each step to the manager, which takes it over as a child and
 * lengthens the sequence to cover it. Appending and joining are insertions at a time read from the
 * sequence's node: its current length, or the start of the last tween added. On a handle whose
 * sequence is gone, the calls that add steps or intervals do nothing.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

Sequence Sequence::Create(const TweenLink& link) {
    TweenManager& m = TweenManager::instance();
    uint32_t id = m.Create(TweenKind::Sequence);
    Sequence s(id, m.node(id).generation);
    s.SetLink(link);
    return s;
}

Sequence& Sequence::Insert(float time, Tween t) {
    TweenNode* n = node();
    if (!n || !t.node()) return *this;
    time = std::max(0.0f, time);
    if (TweenManager::instance().Adopt(id_, t.id_, time)) n->cold->lastStart = time;
    return *this;
}

Sequence& Sequence::Append(Tween t) {
    TweenNode* n = node();
    return n ? Insert(n->cold->length, t) : *this;
}

Sequence& Sequence::Join(Tween t) {
    TweenNode* n = node();
    return n ? Insert(n->cold->lastStart, t) : *this;
}

Sequence& Sequence::Prepend(Tween t) {
    TweenNode* n = node();
    TweenNode* c = t.node();
    if (!n || !c) return *this;
    TweenManager& m = TweenManager::instance();
    float shift = m.Span(*c);
    float oldLength = n->cold->length;
    size_t before = n->cold->items.size();
    if (!m.Adopt(id_, t.id_, 0.0f)) return *this;
    // Only the steps present before the adoption move, so the new one stays at 0. The length comes
    // from the saved value because Adopt may have raised it: 0.5 s put before 2 s gives 2.5 s.
    for (size_t i = 0; i < before; ++i) n->cold->items[i].time += shift;
    n->cold->length = oldLength + shift;
    n->cold->lastStart = 0;
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
    TweenNode* n = node();
    if (!n) return *this;
    TweenManager& m = TweenManager::instance();
    uint32_t id = m.Create(TweenKind::Callback);
    TweenNode& c = m.node(id);
    c.cold->onComplete = std::move(fn);
    // A callback node spans no time, and lastStart stays as it was, so a later Join still lines up
    // with the last tween.
    m.Adopt(id_, id, std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    TweenNode* n = node();
    return n ? InsertCallback(n->cold->length, std::move(fn)) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* n = node()) n->cold->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* n = node();
    if (!n) return *this;
    float shift = std::max(0.0f, seconds);
    for (SequenceItem& item : n->cold->items) item.time += shift;
    n->cold->length += shift;
    return *this;
}
