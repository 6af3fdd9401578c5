/*
 * Keeps tweens in a pool that grows by chunks, with a list of those that play on their own and a
 * hash table leading from a target to its tweens. Create takes a free slot and lists it; Adopt
 * moves a tween from that list into a sequence, which from then on owns it. Killing marks a node
 * and its steps dead but leaves the slot in place. Recycle later clears the slot, raises its
 * generation so that old handles stop matching, and frees it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

TweenManager& TweenManager::instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Init(Application& app) {
    TweenManager& m = instance();
    m.Clear();
    // A hook of an earlier application (or an earlier Init) goes quiet instead of dangling.
    uint32_t generation = ++m.hookGeneration_;
    app.AddHook(Application::Phase::Tweens, [generation](float dt) {
        TweenManager& tm = instance();
        if (tm.hookGeneration_ == generation) tm.Update(dt);
    });
}

// Growing adds chunks and never moves existing ones, so a TweenNode reference stays valid while a
// callback creates more tweens.
void TweenManager::Grow() {
    auto first = static_cast<uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<TweenNode[]>(kChunkSize));
    coldChunks_.push_back(std::make_unique<TweenCold[]>(kChunkSize));
    for (uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].cold = &coldChunks_.back()[i];
    free_.reserve(free_.size() + kChunkSize);
    // Pushed from the highest id down, so that the lowest id of the chunk is handed out first.
    for (uint32_t i = kChunkSize; i-- > 0;) free_.push_back(first + i);
}

void TweenManager::Reserve(size_t count) {
    while (poolSize() < count) Grow();
    playing_.reserve(count);
}

uint32_t TweenManager::Create(TweenKind kind) {
    if (free_.empty()) Grow();
    uint32_t id = free_.back();
    free_.pop_back();
    TweenNode& n = node(id);
    n.state = NodeState::Alive;
    n.kind = kind;
    n.createdFrame = static_cast<uint32_t>(Time::frameCount);
    seedCounter_ = seedCounter_ * 1664525u + 1013904223u;
    n.cold->seed = seedCounter_;
    // The serial tells two uses of one slot apart. KillByKey relies on it, and sorts by it to get
    // creation order.
    n.cold->serial = ++serial_;
    playing_.push_back(id);
    return id;
}

TweenNode* TweenManager::Find(uint32_t id, uint32_t generation) {
    if (id >= poolSize()) return nullptr;
    TweenNode& n = node(id);
    // A dead node still waiting to be recycled already reads as gone.
    return n.generation == generation && n.state == NodeState::Alive ? &n : nullptr;
}

void TweenManager::Recycle(uint32_t id) {
    TweenNode& n = node(id);
    if (n.state == NodeState::Free) {
        Log::Error("Tween: a pool slot was handed back twice");
        return;
    }
    TweenCold* cold = n.cold;
    for (const SequenceItem& item : cold->items) Recycle(item.node);
    // This has to come before the cold data is wiped, because the links to the other tweens of the
    // same key are stored there.
    if (cold->key) Unindex(id, cold->key);
    // Keep the step list's capacity, so a reused node does not allocate again.
    std::vector<SequenceItem> items = std::move(cold->items);
    items.clear();
    *cold = TweenCold{};
    cold->items = std::move(items);
    uint32_t generation = n.generation + 1;
    // The generation and the pointer to the cold data must outlive the reset: the first keeps old
    // handles from matching, the second was set only once, in Grow.
    n = TweenNode{};
    n.generation = generation;
    n.cold = cold;
    free_.push_back(id);
}

void TweenManager::SetKey(uint32_t id, const void* key) {
    TweenCold& cold = *node(id).cold;
    if (cold.key == key) return;
    if (cold.key) Unindex(id, cold.key);
    cold.key = key;
    if (key) Index(id, key);
}

size_t TweenManager::Home(const void* key) const {
    // Objects are at least 16 bytes apart; Fibonacci hashing spreads what is left.
    uint64_t h =
        (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) >> 4) * 0x9E3779B97F4A7C15ull;
    // The mask works only for a power of two, which Index ensures. The table must not be empty.
    return static_cast<size_t>(h >> 32) & (keys_.size() - 1);
}

// Probes onward from the home slot and returns either the key's slot or the empty one where it
// would go, so callers check slot.key. The search ends because Index keeps at least twice as many
// slots as there are tweens.
size_t TweenManager::SlotOf(const void* key) const {
    const size_t mask = keys_.size() - 1;
    size_t i = Home(key);
    while (keys_[i].key && keys_[i].key != key) i = (i + 1) & mask;
    return i;
}

void TweenManager::Rehash(size_t capacity) {
    std::vector<KeySlot> old = std::move(keys_);
    keys_.assign(capacity, KeySlot{});
    for (const KeySlot& slot : old)
        if (slot.key) keys_[SlotOf(slot.key)] = slot;
}

void TweenManager::Index(uint32_t id, const void* key) {
    // Sized from the whole pool rather than the keys in use: a pool of 256 gives 512 slots. This
    // must happen before the slot reference is taken, since Rehash replaces the table.
    if (keys_.size() < 2 * poolSize()) {
        size_t capacity = 16;
        while (capacity < 2 * poolSize()) capacity *= 2;
        Rehash(capacity);
    }
    KeySlot& slot = keys_[SlotOf(key)];
    TweenCold& cold = *node(id).cold;
    cold.prevByKey = slot.key ? slot.last : TweenNode::kNone;
    cold.nextByKey = TweenNode::kNone;
    if (slot.key)
        node(slot.last).cold->nextByKey = id;
    else
        slot = KeySlot{key, id, id};
    slot.last = id;
}

// Takes the tween out of its key's doubly linked list, mending first and last where it stood at an
// end. The slot itself is freed only when the list becomes empty.
void TweenManager::Unindex(uint32_t id, const void* key) {
    if (keys_.empty()) return;
    size_t hole = SlotOf(key);
    KeySlot& slot = keys_[hole];
    if (!slot.key) return;
    TweenCold& cold = *node(id).cold;
    if (cold.prevByKey != TweenNode::kNone)
        node(cold.prevByKey).cold->nextByKey = cold.nextByKey;
    else
        slot.first = cold.nextByKey;
    if (cold.nextByKey != TweenNode::kNone)
        node(cold.nextByKey).cold->prevByKey = cold.prevByKey;
    else
        slot.last = cold.prevByKey;
    cold.prevByKey = cold.nextByKey = TweenNode::kNone;
    if (slot.first != TweenNode::kNone) return;
    // The key's last tween went: empty its slot, and move back into the hole every key further
    // along the probe run that could not be found past it otherwise.
    const size_t mask = keys_.size() - 1;
    keys_[hole] = KeySlot{};
    for (size_t j = (hole + 1) & mask; keys_[j].key; j = (j + 1) & mask) {
        size_t home = Home(keys_[j].key);
        // A key may stay if its home lies after the hole and no later than j, counted around the
        // end of the table. With 16 slots, the hole at 14 and a key at 1, a home of 15 or 0 stays,
        // while a home of 13 moves back into the hole.
        bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        keys_[hole] = keys_[j];
        keys_[j] = KeySlot{};
        hole = j;
    }
}

bool TweenManager::Alive(const TweenNode& n) const {
    // The flag tells a tween that never had an owner from one whose owner is gone, as the handle
    // is empty in both cases.
    if (n.hasOwner && !n.owner) return false;
    if (n.hasLink && !n.cold->link) return false;
    if (n.parent != TweenNode::kNone) {
        const TweenNode& p = const_cast<TweenManager*>(this)->node(n.parent);
        return p.state == NodeState::Alive && Alive(p);
    }
    return true;
}

// Returns whether the caller may go on with the tween. State and linked objects are checked again
// after the call, because the callback may have killed the tween or destroyed its target.
bool TweenManager::Call(TweenNode& n, TweenCallback& fn) {
    if (!fn) return n.state == NodeState::Alive;
    if (n.state != NodeState::Alive) return false;
    if (!Alive(n)) {
        n.state = NodeState::Dead;
        return false;
    }
    fn();
    return n.state == NodeState::Alive && Alive(n);
}

void TweenManager::Clear() {
    for (uint32_t id : playing_) {
        if (id == TweenNode::kNone) continue;
        TweenNode& n = node(id);
        n.state = NodeState::Dead;
        // Steps are not in the playing list, so they are reached through their sequence, here and
        // in Recycle.
        for (const SequenceItem& item : n.cold->items) node(item.node).state = NodeState::Dead;
    }
    if (updating_) return;  // recycled at the end of the pass
    for (uint32_t id : playing_)
        if (id != TweenNode::kNone) Recycle(id);
    playing_.clear();
}

size_t TweenManager::playingCount() const {
    size_t count = 0;
    for (uint32_t id : playing_)
        if (id != TweenNode::kNone &&
            const_cast<TweenManager*>(this)->node(id).state == NodeState::Alive)
            ++count;
    return count;
}

void TweenManager::Kill(uint32_t id, bool complete) {
    TweenNode& n = node(id);
    if (n.state != NodeState::Alive) return;
    if (complete) {
        if (n.parent != TweenNode::kNone) {
            // Complete refuses steps, so a step is put at the end of its span here and its
            // callback run directly; the rest of the sequence is left alone.
            EvaluateChild(n, Span(n));
            Call(n, n.cold->onComplete);
        } else {
            Complete(id);
        }
    }
    n.state = NodeState::Dead;
    for (const SequenceItem& item : n.cold->items) node(item.node).state = NodeState::Dead;
}

void TweenManager::Complete(uint32_t id) {
    TweenNode& n = node(id);
    if (n.state != NodeState::Alive) return;
    if (n.parent != TweenNode::kNone) {
        Log::Warning(
            "Tween: Complete() on a step of a sequence does nothing; complete the sequence");
        return;
    }
    if (n.busy) {
        Log::Warning("Tween: Complete() from the tween's own callback does nothing");
        return;
    }
    if (!Alive(n)) {
        n.state = NodeState::Dead;
        return;
    }
    // An endless tween completes at the end of the loop it is in.
    if (n.loops < 0) n.loops = n.loopIndex + 1;
    // Marks the tween as running, so that a callback reached from Advance cannot complete it a
    // second time.
    n.busy = true;
    Advance(n, INFINITY);
    n.busy = false;
    n.state = NodeState::Dead;
}

bool TweenManager::KillChildrenByKey(TweenNode& seq, const void* key, bool complete) {
    bool any = false;
    // Goes by index and reads the list afresh each time, since a completion callback may add steps
    // and make the list reallocate.
    for (size_t i = 0; i < seq.cold->items.size(); ++i) {
        TweenNode& c = node(seq.cold->items[i].node);
        if (c.state != NodeState::Alive || c.cold->key != key) continue;
        Kill(seq.cold->items[i].node, complete);
        any = true;
    }
    return any;
}

int TweenManager::KillByKey(const void* key, bool complete) {
    if (!key) return 0;
    if (keys_.empty()) return 0;
    const KeySlot& slot = keys_[SlotOf(key)];
    if (!slot.key) return 0;
    // The standalone tweens and sequences concerned, each once and in the order they play, as
    // a walk of every playing tween would meet them. Kept by serial: a completion callback may
    // kill them, or clear the pool and have the slots used again, before their turn.
    // The outermost call reuses one list; a completion callback killing more gets its own.
    std::vector<std::pair<uint64_t, uint32_t>> own;
    std::vector<std::pair<uint64_t, uint32_t>>& tops = killing_ ? own : killList_;
    tops.clear();
    for (uint32_t id = slot.first; id != TweenNode::kNone; id = node(id).cold->nextByKey) {
        const TweenNode& n = node(id);
        if (n.state != NodeState::Alive) continue;
        // A step stands for its sequence, so a sequence with three steps on the target is entered
        // three times and reduced to one below.
        uint32_t top = n.parent == TweenNode::kNone ? id : n.parent;
        const TweenNode& t = node(top);
        if (t.state == NodeState::Alive) tops.emplace_back(t.cold->serial, top);
    }
    // Sorting by serial puts equal entries side by side, which unique needs to drop them.
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    int count = 0;
    bool outer = !killing_;
    killing_ = true;
    for (const auto& [serial, id] : tops) {
        TweenNode& n = node(id);
        if (n.state != NodeState::Alive || n.cold->serial != serial) continue;
        // A sequence filed under the key goes as a whole. Otherwise only its matching steps are
        // killed and the others play on; either way it counts once.
        if (n.cold->key == key) {
            Kill(id, complete);
            ++count;
        } else if (n.kind == TweenKind::Sequence && KillChildrenByKey(n, key, complete)) {
            ++count;
        }
    }
    // Only the outermost call clears the flag. If a nested one did, the next nested call would
    // refill the shared list while it is still being walked.
    if (outer) killing_ = false;
    return count;
}

float TweenManager::Span(const TweenNode& n) const {
    switch (n.kind) {
        case TweenKind::Callback:
            return 0.0f;
        case TweenKind::Sequence:
            return n.cold->length * static_cast<float>(n.loops < 1 ? 1 : n.loops);
        default:
            // The delay counts once and the duration once per loop: 0.2 s of delay and three loops
            // of 0.5 s span 1.7 s. An endless tween is measured as one loop.
            return n.delay + n.duration * static_cast<float>(n.loops < 1 ? 1 : n.loops);
    }
}

// Makes a tween a step of the sequence. The refusals come before any change, so on false both
// nodes are as they were.
bool TweenManager::Adopt(uint32_t sequence, uint32_t child, float time) {
    TweenNode& s = node(sequence);
    TweenNode& c = node(child);
    if (c.state != NodeState::Alive) {
        Log::Warning("Sequence: a finished or killed tween cannot be added");
        return false;
    }
    if (c.parent != TweenNode::kNone || child == sequence) {
        Log::Warning("Sequence: the tween already belongs to a sequence");
        return false;
    }
    if (c.kind == TweenKind::Sequence) {
        Log::Warning("Sequence: sequences inside sequences are not supported; add its steps");
        return false;
    }
    if (c.started) {
        Log::Warning("Sequence: the tween had already started; it starts again from its slot");
        // Rewound to its beginning, because from now on the sequence decides when it starts.
        c.started = false;
        c.loopIndex = 0;
        c.loopTime = 0;
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        c.loops = 1;
    }
    c.parent = sequence;
    // Only sequences and standalone tweens play on their own. The tween was most likely made just
    // now, so look from the end; leave a gap rather than shift a list being walked.
    for (size_t i = playing_.size(); i-- > 0;)
        if (playing_[i] == child) {
            playing_[i] = TweenNode::kNone;
            break;
        }
    s.cold->items.push_back({time, child});
    // The length only ever grows here: a 0.5 s step at 1 s raises a length of 1.2 to 1.5, while
    // one that ends earlier leaves it alone.
    float end = time + Span(c);
    if (end > s.cold->length) s.cold->length = end;
    return true;
}
