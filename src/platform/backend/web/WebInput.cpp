/*
 * Turns the browser's touch, mouse and keyboard callbacks into input events. The handlers convert
 * positions with ToPixels and give events to Push, which offers pointer events to the filter and
 * queues the rest in pending_; Poll then empties that queue into the caller's list in arrival
 * order. Positions are converted on arrival, not at the poll, so SetCanvasSize has to be called
 * before events that depend on a new size. The browser holds this object's address from
 * constructor to destructor.
 */
#include "platform/backend/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace {
constexpr const char* kCanvas = "#canvas";

// Letters and digits map by offset, so Key must keep A to Z and Alpha0 to Alpha9 consecutive:
// "KeyC" gives Key::A + 2. The check for the end of the string rejects longer codes with the same
// start.
Key Translate(const char* code) {
    // KeyboardEvent.code names the physical key, whatever the layout.
    if (!std::strncmp(code, "Key", 3) && code[3] >= 'A' && code[3] <= 'Z' && !code[4])
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (!std::strncmp(code, "Digit", 5) && code[5] >= '0' && code[5] <= '9' && !code[6])
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
    static const struct {
        const char* code;
        Key key;
    } kNamed[] = {{"ArrowLeft", Key::Left},     {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
                  {"ArrowDown", Key::Down},     {"Space", Key::Space},      {"Enter", Key::Enter},
                  {"NumpadEnter", Key::Enter},  {"Escape", Key::Escape},    {"Tab", Key::Tab},
                  {"Backspace", Key::Backspace}};
    for (const auto& named : kNamed)
        if (!std::strcmp(code, named.code)) return named.key;
    return Key::Other;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change; without this, a second finger's start
        // would begin the first touch again.
        if (!t.isChanged) continue;
        int id = static_cast<int>(t.identifier);
        Vector2 p = self->ToPixels(double(t.targetX), double(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                self->Push(InputEvent::TouchBegin(id, p));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                self->Push(InputEvent::TouchMove(id, p));
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                self->Push(InputEvent::TouchEnd(id, p));
                break;
            // Only touchcancel is left of the four registered types; its event carries no
            // position.
            default:
                self->Push(InputEvent::TouchCancel(id));
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}
}  // namespace

struct WebMouse {
    static double offsetX, offsetY;  // of the canvas in the viewport, from the last press on it

    static EM_BOOL OnDown(int, const EmscriptenMouseEvent* e, void* user) {
        auto* self = static_cast<WebInput*>(user);
        // The canvas's left edge in the viewport: clientX 500 with targetX 120 gives 380. OnMove
        // listens on the window, so it subtracts this to get back to canvas coordinates; clientX
        // 350 then becomes -30, left of the canvas.
        offsetX = double(e->clientX - e->targetX);
        offsetY = double(e->clientY - e->targetY);
        // The browser numbers the buttons left 0, middle 1, right 2, while the events use left 0,
        // right 1, middle 2. OnUp must map them the same way, or a press would never meet its
        // release.
        int id = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
        if (id < 0) return EM_FALSE;
        // The press carries no position, so the move has to come first.
        self->Push(InputEvent::MouseMove(self->ToPixels(double(e->targetX), double(e->targetY))));
        self->Push(InputEvent::MouseDown(id));
        return EM_TRUE;
    }
    static EM_BOOL OnMove(int, const EmscriptenMouseEvent* e, void* user) {
        auto* self = static_cast<WebInput*>(user);
        self->Push(InputEvent::MouseMove(
            self->ToPixels(double(e->clientX) - offsetX, double(e->clientY) - offsetY)));
        return EM_FALSE;
    }
    static EM_BOOL OnUp(int, const EmscriptenMouseEvent* e, void* user) {
        auto* self = static_cast<WebInput*>(user);
        int id = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
        if (id >= 0) self->Push(InputEvent::MouseUp(id));
        return EM_FALSE;
    }
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
        auto* self = static_cast<WebInput*>(user);
        Key key = Translate(e->code);
        // Browser shortcuts (reload, developer tools) keep working.
        if (key == Key::Other || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
        // Auto-repeat sends no second KeyDown, but the key is still kept from the browser, so
        // holding Space does not scroll.
        if (e->repeat) return EM_TRUE;
        self->Push(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::KeyDown(key)
                                                    : InputEvent::KeyUp(key));
        return EM_TRUE;
    }
};
double WebMouse::offsetX = 0, WebMouse::offsetY = 0;

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, WebMouse::OnDown);
    // A drag that leaves the canvas still moves and still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                      WebMouse::OnMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebMouse::OnUp);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebMouse::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebMouse::OnKey);
}

// A null callback removes the listener. Each registration in the constructor needs its counterpart
// here, or the browser would call a handler with a dangling pointer.
WebInput::~WebInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::SetCanvasSize(int pixelWidth, int pixelHeight, double cssWidth, double cssHeight) {
    // Sizes of zero or less become 1, which keeps the divisions in ToPixels defined.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
}

// Scales to device pixels and flips y, as the browser counts down from the top. With 800x1600
// pixels over 400x800 CSS pixels, (100, 200) becomes (200, 1200). Nothing is clamped, so a drag
// outside the canvas gives values outside its size.
Vector2 WebInput::ToPixels(double cssX, double cssY) const {
    double x = cssX * pixelWidth_ / cssWidth_;
    double y = pixelHeight_ - cssY * pixelHeight_ / cssHeight_;
    return {float(x), float(y)};
}

void WebInput::Push(const InputEvent& e) {
    using Type = InputEvent::Type;
    bool pointer = e.type != Type::KeyDown && e.type != Type::KeyUp && e.type != Type::Resize;
    // The filter runs as the event arrives, and what it consumes is not queued. Keys and resizes
    // bypass it.
    if (pointer && filter_ && filter_(e)) return;
    pending_.push_back(e);
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    // Runs before the queue is copied, so a press handed over precedes the queued moves and
    // release that follow it.
    if (handOver_) handOver_(events);
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}
