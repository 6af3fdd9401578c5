#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/json/Json.h"
#include "platform/services/ServicesOptions.h"

class Application;
class Game;
class GameHost;
class SimTrace;
struct Backend;

// A recorded session, as JSON lines: a start line, then for every frame a frame line followed by
// the trace lines of that frame (SimTrace's, verbatim), then the exit line (ExitSummary's):
//   {"session":1,"version":"…","screen":[540,960],"language":"en","dev":false,
//    "services":{…},"tuning":"{…}"|null,"store":{"Money":120,…}}
//   {"f":1,"dt":0.016667,"in":[["md",0,0,0,0],…],"do":[["close"]]}
//   {"frame":1,"time":0.016667,"event":"state","state":"Menu"}
//   {"exit":{"state":"Menu",…}}
// "in" holds the input events the game took that frame, from every source, in order: a type
// code (tb tm te tc mm md mu kd ku rs), the finger or button, x, y and the key's number. "do"
// holds what happened outside the game's input before the frame: a test card closed or the
// consent dialog answered through the windowed builds' overlay. (A press by path is input: it
// reaches the game as injected mouse events, recorded as such.)

// How the session started: what a replay needs to set up the same game.
struct SessionStart {
    std::string version;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string language = "en";
    bool dev = false;             // a development build (the panel opens at the first tap)
    bool openPanel = false;       // the panel opened after the first frames (the desktop's --dev)
    bool rememberConsent = true;  // the privacy answer kept in the store, as the windowed builds do
    ServicesOptions services;     // the simulated settings and the remote tuning text
    std::vector<std::pair<std::string, int32_t>> store;

    // What `host` set up on `backend`: this build, the screen, the language and the store as it
    // is now. The program adds what its options say (dev, the panel, the services).
    static SessionStart Hosted(GameHost& host, const Backend& backend);

    Json ToJson() const;
    // Empty with `error` for a line that is not a session's start.
    static std::optional<SessionStart> FromJson(const Json& line, std::string& error);
};

// The build's version, as sessions record it.
const char* SessionBuildVersion();

struct SessionAction {
    enum class Kind { CloseCard, Consent };
    Kind kind = Kind::CloseCard;
    bool accept = false;  // Consent
};

struct SessionFrame {
    long long frame = 0;
    float dt = 0.0f;  // the frame time given to the application
    std::vector<InputEvent> events;
    std::vector<SessionAction> actions;
};

struct SessionRecording {
    SessionStart start;
    std::vector<SessionFrame> frames;
    std::vector<std::string> trace;  // with the frame of each line
    std::vector<long long> traceFrames;
    std::string exit;  // the exit summary line; empty when the session did not end cleanly

    // Empty with `error` ("NAME:LINE: why") for a malformed file.
    static std::optional<SessionRecording> Parse(const std::string& text, const std::string& name,
                                                 std::string& error);
    static std::optional<SessionRecording> Load(const std::string& path, std::string& error);
};

// Writes a session as it is played. Made after the scene, before the first frame; destroyed
// (or Finish called) before the scene goes.
//
//   SessionRecorder recorder(writer, SessionStart::Hosted(host, backend));
//   recorder.Attach(host.app(), &backend);   // the backend's service cards too
//   while (...) app.Step(dt);
//   recorder.Finish(game);
class SessionRecorder {
public:
    using Writer = std::function<void(const std::string& line)>;  // without the newline

    SessionRecorder(Writer writer, const SessionStart& start);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Sees the input of every frame and writes the frame and its trace at its end; with a
    // backend, also what its service cards did with the presses (until the recorder goes).
    void Attach(Application& app, Backend* backend = nullptr);
    // Runs `handle` (the overlay taking a pointer event) and notes a card it closed or a consent
    // answer it gave, for the next frame. Its result is handle's.
    bool Observe(const std::function<bool()>& handle);
    // Writes the exit line; nothing is written after it.
    void Finish(const Game* game);

private:
    void EndFrame();

    Writer writer_;
    Backend* backend_ = nullptr;
    std::unique_ptr<SimTrace> trace_;
    std::vector<std::string> traceLines_;
    SessionFrame pending_;
    bool finished_ = false;
};

// Plays a recording into `app` at its recorded frame times: for each frame, the actions, then
// the input events through the injector, then the step. Set up the scene from `start` first.
void PlaySessionFrame(Application& app, const SessionFrame& frame);

// A development build opens the developer panel once the menu is up (the desktop and web
// builds, and their replays).
void OpenDeveloperPanelAfterStart(Application& app);

// Where a replay's trace first differs from the recorded one; empty when they agree.
std::string FirstTraceDifference(const SessionRecording& recorded,
                                 const std::vector<std::string>& replayed);
