/*
 * Turns a stream of input events into the state of one frame. BeginFrame ages touches, clears the
 * down and up flags and replays touch events held back earlier; Apply then adds the new events one
 * by one. Touches move through phases, and an event that would hide a phase nobody has seen yet
 * waits in deferred_ for the next frame. Mouse buttons and keys need no queue, because their down
 * and up flags can both be set in one frame.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace {
bool Finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

// Also puts the screen size back to its defaults and drops held buttons, keys and waiting touch
// events.
void InputState::Reset() { *this = InputState(); }

void InputState::BeginFrame() {
    // Finished touches were visible for the frame they ended in; removing them now frees the
    // finger id for a new touch.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), Finished), touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseHeldBefore_ = mouseHeld_;
    // Most frames press no key: the flags need clearing only after one that did.
    if (keyEdges_)
        for (KeyState& k : keys_) k.down = k.up = false;
    keyEdges_ = false;

    std::vector<InputEvent> held;
    // Emptied before the replay, because Apply may defer some events again and ApplyTouch checks
    // this list. Begin, end, begin, end of one finger in a single frame thus spreads out as Began,
    // Ended, Began, Ended over four frames.
    held.swap(deferred_);
    for (const InputEvent& e : held) Apply(e);
}

Touch* InputState::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::Deferred(int fingerId) const {
    // Comparing ids alone is enough: only ApplyTouch adds to this list, so no mouse button number
    // can be mistaken for a finger.
    for (const InputEvent& e : deferred_)
        if (e.id == fingerId) return true;
    return false;
}

void InputState::ApplyTouch(const InputEvent& e) {
    // Once one event of a finger waits for the next frame, the later ones wait too.
    if (Deferred(e.id)) {
        deferred_.push_back(e);
        return;
    }
    Touch* t = Find(e.id);
    switch (e.type) {
        case InputEvent::Type::TouchBegin:
            if (t && Finished(*t)) {
                deferred_.push_back(
                    e);  // the finger's last touch ended this frame: show that first
            } else if (t) {
                // A begin without an end: the end was lost, treat it as a move.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            } else {
                touches_.push_back({e.id, e.position, Vector2::zero(), TouchPhase::Began});
            }
            break;
        case InputEvent::Type::TouchMove:
            if (!t || Finished(*t)) break;
            // Deltas add up over the frame: moves from x 10 to 15 to 12 give 5 - 3 = 2.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A new touch that moves at once stays Began, so its first frame still reads as a
            // press.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::TouchEnd:
        case InputEvent::Type::TouchCancel: {
            if (!t || Finished(*t)) break;
            // A touch that began this frame must be seen as Began once; it ends next frame.
            if (t->phase == TouchPhase::Began) {
                deferred_.push_back(e);
                break;
            }
            if (e.type == InputEvent::Type::TouchEnd) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            break;
        }
        default:
            break;
    }
}

void InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchBegin:
        case T::TouchMove:
        case T::TouchEnd:
        case T::TouchCancel:
            ApplyTouch(e);
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            break;
        case T::MouseDown:
            if (e.id < 0 || e.id >= kMouseButtons) break;
            // A repeated press without a release keeps the button held and raises no second down
            // flag.
            if (!mouseHeld_[e.id]) mouseDown_[e.id] = true;
            mouseHeld_[e.id] = true;
            break;
        case T::MouseUp:
            if (e.id < 0 || e.id >= kMouseButtons) break;
            if (mouseHeld_[e.id]) mouseUp_[e.id] = true;
            mouseHeld_[e.id] = false;
            break;
        case T::KeyDown: {
            // Rejects values outside the table before they index keys_, as well as the two that
            // stand for no particular key.
            if (e.key == Key::None || e.key == Key::Other || e.key >= Key::Count) break;
            KeyState& k = keys_[Index(e.key)];
            if (!k.held) k.down = keyEdges_ = true;  // auto-repeat is not a new press
            k.held = true;
            break;
        }
        case T::KeyUp: {
            if (e.key == Key::None || e.key == Key::Other || e.key >= Key::Count) break;
            KeyState& k = keys_[Index(e.key)];
            if (k.held) k.up = keyEdges_ = true;
            k.held = false;
            break;
        }
        case T::Resize:
            SetScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            break;
    }
}

bool InputState::anyKeyDown() const {
    for (const KeyState& k : keys_)
        if (k.down) return true;
    return false;
}

void InputState::SetScreenSize(int width, int height) {
    // Width and height never drop below 1, so a minimized window reporting 0 by 0 is stored as 1
    // by 1.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}
