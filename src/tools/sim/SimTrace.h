#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

class Application;
class GameObject;

// A trace of what happened, one JSON line per event, each beginning with the frame, the game
// clock and the event's name:
//   {"frame":12,"time":0.2,"event":"state","state":"Run"}
// Events come from probes, polled at the end of every frame, that emit when what they watch has
// changed; code that knows of an event as it happens may also Emit it directly.
//
//   trace.WatchInt("score", [] { return std::optional<int>(score()); });
//   trace.Emit("hit", Json::Object().Set("factor", 3));
class SimTrace {
public:
    using Writer = std::function<void(const std::string& line)>;  // without the newline
    using Probe = std::function<void(SimTrace&)>;

    explicit SimTrace(Writer writer) : writer_(std::move(writer)) {}

    // `fields` (an object) follow the frame, time and event members.
    void Emit(const std::string& event, const Json& fields = Json::Object());
    void AddProbe(Probe probe) { probes_.push_back(std::move(probe)); }
    // Emits `event` with {event: value} whenever the value changes; nothing while it is empty.
    void WatchInt(const std::string& event, std::function<std::optional<int>()> read);
    // Emits "show" or "hide" with {"screen": name} when the node's active flag changes; the
    // first poll reports a node that is already shown. Within a frame, after the other probes,
    // hides come before shows.
    void WatchScreen(const std::string& name, std::function<const GameObject*()> node);

    // The game's events: state, show and hide of every screen, power, score, factor and money.
    void WatchGame();

    // Polls the probes at the end of every frame of `app`.
    void Attach(Application& app);
    void Poll();

private:
    struct Screen {
        std::string name;
        std::function<const GameObject*()> node;
        bool shown = false;
    };
    Writer writer_;
    std::vector<Probe> probes_;
    std::vector<Screen> screens_;
};
