/*
 * Queues scripted input as a list of batches, one per poll. Pushed events go into the last batch,
 * while Poll drains the one at head_ and moves its storage to spare_, where AddBatch picks it up
 * again. The named helpers all end in Push, so their events keep call order within a batch.
 */
#include "platform/input/InjectingInputSource.h"

void InjectingInputSource::Poll(std::vector<InputEvent>& events) {
    if (empty()) return;
    // The consumed slot stays in frames_ as a moved-from vector; only head_ marks it as gone.
    std::vector<InputEvent>& batch = frames_[head_++];
    for (const InputEvent& e : batch) events.push_back(e);
    batch.clear();
    spare_.push_back(std::move(batch));
    if (head_ == frames_.size()) {
        frames_.clear();
        head_ = 0;
    } else if (head_ > 64 && head_ * 2 > frames_.size()) {
        // Erasing shifts the remaining batches, so it waits until over half the list is consumed:
        // with 100 batches it runs at head_ 65 and keeps 35.
        frames_.erase(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

void InjectingInputSource::AddBatch() {
    if (spare_.empty()) {
        frames_.emplace_back();
        return;
    }
    frames_.push_back(std::move(spare_.back()));
    spare_.pop_back();
}

void InjectingInputSource::Clear() {
    for (size_t i = head_; i < frames_.size(); ++i) {
        frames_[i].clear();
        spare_.push_back(std::move(frames_[i]));
    }
    frames_.clear();
    head_ = 0;
}

void InjectingInputSource::Push(const InputEvent& event) {
    if (empty()) AddBatch();
    frames_.back().push_back(event);
}

void InjectingInputSource::NextFrame() {
    // With nothing queued, the coming poll needs an empty batch of its own, or the next events
    // would arrive one frame early.
    if (empty()) AddBatch();
    AddBatch();
}

void InjectingInputSource::MouseMove(Vector2 p) { Push(InputEvent::MouseMove(p)); }
void InjectingInputSource::MousePress(Vector2 p, int button) {
    Push(InputEvent::MouseMove(p));
    Push(InputEvent::MouseDown(button));
}
void InjectingInputSource::MouseRelease(Vector2 p, int button) {
    Push(InputEvent::MouseMove(p));
    Push(InputEvent::MouseUp(button));
}
void InjectingInputSource::Click(Vector2 p, int button) {
    MousePress(p, button);
    Push(InputEvent::MouseUp(button));
}
void InjectingInputSource::TouchBegin(int id, Vector2 p) { Push(InputEvent::TouchBegin(id, p)); }
void InjectingInputSource::TouchMove(int id, Vector2 p) { Push(InputEvent::TouchMove(id, p)); }
void InjectingInputSource::TouchEnd(int id, Vector2 p) { Push(InputEvent::TouchEnd(id, p)); }
void InjectingInputSource::TouchCancel(int id) { Push(InputEvent::TouchCancel(id)); }
void InjectingInputSource::KeyDown(Key key) { Push(InputEvent::KeyDown(key)); }
void InjectingInputSource::KeyUp(Key key) { Push(InputEvent::KeyUp(key)); }
void InjectingInputSource::KeyTap(Key key) {
    KeyDown(key);
    KeyUp(key);
}
void InjectingInputSource::Resize(int w, int h) { Push(InputEvent::Resize(w, h)); }
