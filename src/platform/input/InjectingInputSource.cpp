#include "platform/input/InjectingInputSource.h"

void InjectingInputSource::Poll(std::vector<InputEvent>& events) {
    if (frames_.empty()) return;
    for (const InputEvent& e : frames_.front()) events.push_back(e);
    frames_.pop_front();
}

void InjectingInputSource::Push(const InputEvent& event) {
    if (frames_.empty()) frames_.emplace_back();
    frames_.back().push_back(event);
}

void InjectingInputSource::NextFrame() {
    if (frames_.empty()) frames_.emplace_back();
    frames_.emplace_back();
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
