#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

Sequence Sequence::Create(TweenLink link) {
    TweenManager& m = TweenManager::instance();
    uint32_t id = m.Create(TweenKind::Sequence);
    Sequence s(id, m.node(id).generation);
    s.SetLink(std::move(link));
    return s;
}

Sequence& Sequence::Insert(float time, Tween t) {
    TweenNode* n = node();
    if (!n || !t.node()) return *this;
    time = std::max(0.0f, time);
    if (TweenManager::instance().Adopt(id_, t.id_, time)) n->lastStart = time;
    return *this;
}

Sequence& Sequence::Append(Tween t) {
    TweenNode* n = node();
    return n ? Insert(n->length, std::move(t)) : *this;
}

Sequence& Sequence::Join(Tween t) {
    TweenNode* n = node();
    return n ? Insert(n->lastStart, std::move(t)) : *this;
}

Sequence& Sequence::Prepend(Tween t) {
    TweenNode* n = node();
    TweenNode* c = t.node();
    if (!n || !c) return *this;
    TweenManager& m = TweenManager::instance();
    float shift = m.Span(*c);
    float oldLength = n->length;
    size_t before = n->items.size();
    if (!m.Adopt(id_, t.id_, 0.0f)) return *this;
    for (size_t i = 0; i < before; ++i) n->items[i].time += shift;
    n->length = oldLength + shift;
    n->lastStart = 0;
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
    TweenNode* n = node();
    if (!n) return *this;
    TweenManager& m = TweenManager::instance();
    uint32_t id = m.Create(TweenKind::Callback);
    TweenNode& c = m.node(id);
    c.onComplete = std::move(fn);
    m.Adopt(id_, id, std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    TweenNode* n = node();
    return n ? InsertCallback(n->length, std::move(fn)) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* n = node()) n->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* n = node();
    if (!n) return *this;
    float shift = std::max(0.0f, seconds);
    for (SequenceItem& item : n->items) item.time += shift;
    n->length += shift;
    return *this;
}
