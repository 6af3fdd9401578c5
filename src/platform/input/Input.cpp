/*
 * Keeps the program's single input state and refills it once per frame. Update ages the state,
 * gathers the events of the sources and then the injector into one list, shows that to the
 * observer and applies it in order. Install resets everything but the observer, so sources must be
 * added after it.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Log.h"

namespace {
struct Globals {
    InputState state;
    std::vector<std::shared_ptr<InputSource>> sources;
    InjectingInputSource injector;
    std::vector<InputEvent> scratch;
    Input::Observer observer;
};
Globals& G() {
    static Globals g;
    return g;
}
}  // namespace

void Input::Install(Application& app) {
    Reset();
    app.AddHook(Application::Phase::Input, [](float) { Update(); });
}

void Input::Reset() {
    Globals& g = G();
    g.state.Reset();
    g.sources.clear();
    g.injector.Clear();
    TouchOwners::Clear();
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    // Null is dropped here because Update calls each source unchecked.
    if (source) G().sources.push_back(std::move(source));
}

// Matches by address; an unknown pointer removes nothing.
void Input::RemoveSource(const InputSource* source) {
    auto& s = G().sources;
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& p) { return p.get() == source; }),
            s.end());
}

void Input::SetObserver(Observer observer) { G().observer = std::move(observer); }

InjectingInputSource& Input::injector() { return G().injector; }
InputState& Input::mutableState() { return G().state; }

void Input::Update() {
    Globals& g = G();
    g.state.BeginFrame();
    // Clearing keeps the capacity, so later frames can reuse the storage.
    g.scratch.clear();
    for (auto& source : g.sources) source->Poll(g.scratch);
    g.injector.Poll(g.scratch);
    if (g.observer) g.observer(g.scratch);
    for (const InputEvent& e : g.scratch) g.state.Apply(e);
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: no touch " + std::to_string(index) + " (touchCount " +
                   std::to_string(touches.size()) + ")");
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[index];
}
