/*
 * Records a played session as JSON lines and plays such a recording back. While recording,
 * observed input and noted card or dialog actions collect in one pending frame, and the
 * end-of-frame hook writes that frame, then the trace lines gathered beside it, and clears both.
 * Reading goes the other way: Parse rebuilds the start, frames, trace and exit, a caller sets up
 * the game from the start, and PlaySessionFrame feeds each frame to the application. The writing
 * and reading helpers mirror one another, so a member added to one needs its match in the other.
 */
#include "tools/sim/SessionRecord.h"

#include "devtools/Cheats.h"
#include "platform/app/Application.h"
#include "platform/app/GameHost.h"
#include "platform/backend/Backend.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/ConsentService.h"
#include "platform/store/Store.h"
#include "platform/text/TextFile.h"
#include "platform/time/Time.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/RunnerTrace.h"
#include "tools/sim/SimTrace.h"

#ifndef SABRE_VERSION
// Used when the build does not define a version of its own.
#define SABRE_VERSION "unknown"
#endif

const char* SessionBuildVersion() { return SABRE_VERSION; }

namespace {
// The order must follow InputEvent::Type: writing indexes this table by the enum value, and
// reading casts the found index back. Code "tc" at index 3 therefore goes with the enum value 3.
constexpr const char* kTypeCodes[] = {"tb", "tm", "te", "tc", "mm", "md", "mu", "kd", "ku", "rs"};
constexpr int kTypeCount = sizeof(kTypeCodes) / sizeof(kTypeCodes[0]);

Json EventJson(const InputEvent& e) {
    Json a = Json::Array();
    a.Push(kTypeCodes[static_cast<int>(e.type)]);
    a.Push(e.id);
    a.Push(Json::FromFloat(e.position.x));
    a.Push(Json::FromFloat(e.position.y));
    a.Push(static_cast<int>(e.key));
    return a;
}

bool EventFromJson(const Json& a, InputEvent& e) {
    // An event is a list of exactly five: code, id, x, y, key. `e` is left untouched unless the
    // whole list passes.
    if (!a.isArray() || a.size() != 5 || !a.at(0).isString() || !a.at(1).isInteger() ||
        !a.at(2).isNumber() || !a.at(3).isNumber() || !a.at(4).isInteger())
        return false;
    int type = -1;
    for (int i = 0; i < kTypeCount; ++i)
        if (a.at(0).asString() == kTypeCodes[i]) type = i;
    int64_t key = a.at(4).asInt64();
    // The enum casts below carry no check of their own, so an unknown code (type still -1) and a
    // key outside 0 to Key::Count - 1 are turned away here.
    if (type < 0 || key < 0 || key >= static_cast<int64_t>(Key::Count)) return false;
    e.type = static_cast<InputEvent::Type>(type);
    e.id = static_cast<int>(a.at(1).asInt64());
    e.position = {static_cast<float>(a.at(2).asDouble()), static_cast<float>(a.at(3).asDouble())};
    e.key = static_cast<Key>(key);
    return true;
}

// Only what changes how the simulated services answer; the log file and the browser opener
// are the program's own.
Json ServicesJson(const ServicesOptions& s) {
    // Enum settings below are written as numbers, apart from the ad mode, which goes by name;
    // renumbering one of those enums changes what existing recordings mean.
    Json ads = Json::Object();
    ads.Set("mode", ToString(s.ads.mode))
        .Set("initFrames", s.ads.initFrames)
        .Set("countdown", Json::FromFloat(s.ads.countdownSeconds))
        .Set("closeAfter", Json::FromFloat(s.ads.closeAfterSeconds))
        .Set("autoClose", s.ads.autoClose)
        .Set("bannersDisabled", s.ads.bannersDisabled)
        .Set("interstitialMinLevel", s.ads.interstitialMinLevel)
        .Set("interstitialInterval", Json::FromFloat(s.ads.interstitialIntervalSeconds))
        .Set("rewardLabel", s.ads.reward.label)
        .Set("rewardAmount", s.ads.reward.amount);
    Json consent = Json::Object();
    consent.Set("userStatus", static_cast<int>(s.consent.userStatus))
        .Set("canShowDialog", s.consent.canShowDialog)
        .Set("granted", s.consent.granted)
        .Set("autoAnswer", static_cast<int>(s.consent.autoAnswer))
        .Set("answerAfter", Json::FromFloat(s.consent.answerAfterSeconds));
    Json out = Json::Object();
    out.Set("kitInitFrames", s.kit.initFrames)
        .Set("ads", ads)
        .Set("socialInitFrames", s.social.initFrames)
        .Set("appAnalytics", static_cast<int>(s.appAnalytics.result))
        .Set("appAnalyticsMs", s.appAnalytics.checkMilliseconds)
        .Set("consent", consent)
        .Set("reviewNotice", Json::FromFloat(s.review.noticeSeconds))
        .Set("reviewMaxPrompts", s.review.maxPrompts);
    return out;
}

// Members missing from an older recording keep their defaults.
void ServicesFromJson(const Json& j, ServicesOptions& s) {
    // The three readers treat a member of the wrong type like a missing one: the setting keeps the
    // value it came in with.
    auto integer = [](const Json* v, int& out) {
        if (v && v->isInteger()) out = static_cast<int>(v->asInt64());
    };
    auto real = [](const Json* v, float& out) {
        if (v && v->isNumber()) out = static_cast<float>(v->asDouble());
    };
    auto flag = [](const Json* v, bool& out) {
        if (v && v->isBool()) out = v->asBool();
    };
    integer(j.Find("kitInitFrames"), s.kit.initFrames);
    integer(j.Find("socialInitFrames"), s.social.initFrames);
    // Goes through an int because the reader fills an int; starting from the present value means a
    // missing member casts back to the same status.
    int status = static_cast<int>(s.appAnalytics.result);
    integer(j.Find("appAnalytics"), status);
    s.appAnalytics.result = static_cast<DependencyStatus>(status);
    integer(j.Find("appAnalyticsMs"), s.appAnalytics.checkMilliseconds);
    real(j.Find("reviewNotice"), s.review.noticeSeconds);
    integer(j.Find("reviewMaxPrompts"), s.review.maxPrompts);
    if (const Json* ads = j.Find("ads")) {
        if (const Json* mode = ads->Find("mode")) ParseAdMode(mode->asString(), s.ads.mode);
        integer(ads->Find("initFrames"), s.ads.initFrames);
        real(ads->Find("countdown"), s.ads.countdownSeconds);
        real(ads->Find("closeAfter"), s.ads.closeAfterSeconds);
        flag(ads->Find("autoClose"), s.ads.autoClose);
        flag(ads->Find("bannersDisabled"), s.ads.bannersDisabled);
        integer(ads->Find("interstitialMinLevel"), s.ads.interstitialMinLevel);
        real(ads->Find("interstitialInterval"), s.ads.interstitialIntervalSeconds);
        if (const Json* label = ads->Find("rewardLabel")) s.ads.reward.label = label->asString();
        integer(ads->Find("rewardAmount"), s.ads.reward.amount);
    }
    if (const Json* c = j.Find("consent")) {
        int user = static_cast<int>(s.consent.userStatus);
        integer(c->Find("userStatus"), user);
        s.consent.userStatus = static_cast<ConsentUserStatus>(user);
        flag(c->Find("canShowDialog"), s.consent.canShowDialog);
        flag(c->Find("granted"), s.consent.granted);
        int answer = static_cast<int>(s.consent.autoAnswer);
        integer(c->Find("autoAnswer"), answer);
        s.consent.autoAnswer = static_cast<ConsentAnswer>(answer);
        real(c->Find("answerAfter"), s.consent.answerAfterSeconds);
    }
}

Json FrameJson(const SessionFrame& f) {
    Json line = Json::Object();
    line.Set("f", f.frame).Set("dt", Json::FromFloat(f.dt));
    // An idle frame leaves out "in" and "do", so its line is just f and dt.
    if (!f.events.empty()) {
        Json in = Json::Array();
        for (const InputEvent& e : f.events) in.Push(EventJson(e));
        line.Set("in", in);
    }
    if (!f.actions.empty()) {
        Json actions = Json::Array();
        for (const SessionAction& a : f.actions) {
            Json one = Json::Array();
            if (a.kind == SessionAction::Kind::CloseCard) {
                one.Push("close");
            } else {
                one.Push("consent");
                one.Push(a.accept);
            }
            actions.Push(one);
        }
        line.Set("do", actions);
    }
    return line;
}

std::string FrameFromJson(const Json& line, SessionFrame& f) {
    const Json* dt = line.Find("dt");
    // Find("f") is used without a null check, so callers must first make sure the line has "f", as
    // Parse does. An empty return means success.
    if (!line.Find("f")->isInteger() || !dt || !dt->isNumber()) return "a frame needs f and dt";
    f.frame = line.Find("f")->asInt64();
    f.dt = static_cast<float>(dt->asDouble());
    if (const Json* in = line.Find("in")) {
        for (const Json& a : in->items()) {
            InputEvent e;
            // The frame may be partly filled when a bad entry ends the read; Parse then discards
            // it with the whole recording.
            if (!EventFromJson(a, e)) return "bad input event " + a.Dump();
            f.events.push_back(e);
        }
    }
    if (const Json* actions = line.Find("do")) {
        for (const Json& a : actions->items()) {
            SessionAction action;
            if (a.at(0).asString() == "close") {
                action.kind = SessionAction::Kind::CloseCard;
            } else if (a.at(0).asString() == "consent" && a.at(1).isBool()) {
                action.kind = SessionAction::Kind::Consent;
                action.accept = a.at(1).asBool();
            } else {
                return "bad action " + a.Dump();
            }
            f.actions.push_back(action);
        }
    }
    return {};
}
}  // namespace

SessionStart SessionStart::Hosted(GameHost& host, const Backend& backend) {
    SessionStart start;
    start.version = SessionBuildVersion();
    start.screenWidth = backend.width();
    start.screenHeight = backend.height();
    start.language = host.language();
    // Copies the store as it stands now, so this must run before play changes it.
    for (const auto& entry : host.store().Snapshot()) start.store.push_back(entry);
    return start;
}

Json SessionStart::ToJson() const {
    Json screen = Json::Array();
    screen.Push(screenWidth).Push(screenHeight);
    Json values = Json::Object();
    for (const auto& [key, value] : store) values.Set(key, static_cast<int>(value));
    Json line = Json::Object();
    // The remote text travels under "tuning", outside "services"; with none set the member is
    // null, and FromJson then leaves the text alone.
    line.Set("session", 1)
        .Set("version", version)
        .Set("screen", screen)
        .Set("language", language)
        .Set("dev", dev)
        .Set("openPanel", openPanel)
        .Set("rememberConsent", rememberConsent)
        .Set("services", ServicesJson(services))
        .Set("tuning", services.remoteConfigText ? Json(*services.remoteConfigText) : Json())
        .Set("store", values);
    return line;
}

std::optional<SessionStart> SessionStart::FromJson(const Json& line, std::string& error) {
    const Json* screen = line.Find("screen");
    // The screen must be two positive whole numbers: [540,960] passes, [540,0] does not.
    if (!line.Has("session") || !screen || screen->size() != 2 || !screen->at(0).isInteger() ||
        !screen->at(1).isInteger() || screen->at(0).asInt64() <= 0 ||
        screen->at(1).asInt64() <= 0) {
        error = "not a recorded session's first line";
        return std::nullopt;
    }
    SessionStart start;
    // The windowed defaults go in first, since ServicesFromJson overwrites just the members it
    // finds.
    start.services = ServicesOptions::Windowed();
    start.version = line.Find("version") ? line.Find("version")->asString() : "";
    start.screenWidth = static_cast<int>(screen->at(0).asInt64());
    start.screenHeight = static_cast<int>(screen->at(1).asInt64());
    if (const Json* language = line.Find("language")) start.language = language->asString();
    if (const Json* dev = line.Find("dev")) start.dev = dev->asBool();
    if (const Json* open = line.Find("openPanel")) start.openPanel = open->asBool();
    if (const Json* remember = line.Find("rememberConsent"))
        start.rememberConsent = remember->asBool(true);
    if (const Json* services = line.Find("services")) ServicesFromJson(*services, start.services);
    if (const Json* tuning = line.Find("tuning"); tuning && tuning->isString()) {
        start.services.remoteConfigText = tuning->asString();
        start.services.remoteConfigOrigin = "recorded tuning";
    }
    if (const Json* store = line.Find("store")) {
        for (size_t i = 0; i < store->size(); ++i) {
            const Json& value = store->items()[i];
            if (!value.isInteger()) {
                error = "store value of " + store->keys()[i] + " is not a whole number";
                return std::nullopt;
            }
            start.store.emplace_back(store->keys()[i], static_cast<int32_t>(value.asInt64()));
        }
    }
    return start;
}

std::optional<SessionRecording> SessionRecording::Parse(const std::string& text,
                                                        const std::string& name,
                                                        std::string& error) {
    SessionRecording recording;
    // No string streams: the web build links this file, and they would bring in the C
    // library's number readers in place of its own.
    size_t at = 0;
    std::string raw;
    int number = 0;
    bool started = false;
    // `why` may be `error` itself, as when the start line fails; the right side is built in full
    // before the assignment, so the old text survives into the new one.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline runs to the end of the text, and `at` then lands one past
        // it, which ends the loop.
        if (end == std::string::npos) end = text.size();
        raw = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Blank lines are skipped but already counted, so error messages give true line numbers.
        if (raw.empty()) continue;
        JsonError jsonError;
        std::optional<Json> line = Json::Parse(raw, &jsonError);
        // A session cut short (a crash, a closed tab) may end in half a line.
        if (!line && started && at >= text.size()) break;
        if (!line || !line->isObject()) return fail(line ? "not an object" : jsonError.ToString());
        if (!started) {
            std::optional<SessionStart> start = SessionStart::FromJson(*line, error);
            if (!start) return fail(error);
            recording.start = std::move(*start);
            started = true;
        } else if (!recording.exit.empty()) {
            // The exit text doubles as the end marker: once it is set, a further readable line
            // fails the parse.
            return fail("a line after the exit line");
        } else if (line->Has("f")) {
            SessionFrame frame;
            std::string why = FrameFromJson(*line, frame);
            if (!why.empty()) return fail(why);
            recording.frames.push_back(std::move(frame));
        } else if (line->Has("frame")) {
            // The raw text is kept rather than a fresh dump, because FirstTraceDifference compares
            // lines character by character. The frame number goes to a parallel list at the same
            // index.
            recording.trace.push_back(raw);
            recording.traceFrames.push_back(line->Find("frame")->asInt64());
        } else if (const Json* exit = line->Find("exit")) {
            recording.exit = exit->Dump();
        } else {
            return fail("neither a frame, a trace line nor the exit line");
        }
    }
    if (!started) return fail("empty: no session's first line");
    return recording;
}

std::optional<SessionRecording> SessionRecording::Load(const std::string& path,
                                                       std::string& error) {
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, size_t(1) << 30, &why);
    if (!text) {
        error = path + ": " + (why.empty() ? "cannot be read" : why);
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

SessionRecorder::SessionRecorder(Writer writer, const SessionStart& start)
    : writer_(std::move(writer)) {
    // The start line goes out at once, ahead of any frame. Trace lines are buffered instead,
    // because a frame's own line must precede them and is not known until the frame ends.
    writer_(start.ToJson().Dump());
    trace_ = std::make_unique<SimTrace>(
        [this](const std::string& line) { traceLines_.push_back(line); });
    trace_->WatchGame();
    WatchRunner(*trace_);
}

SessionRecorder::~SessionRecorder() {
    // Both observers hold this object's address, so they are cleared before it goes.
    Input::SetObserver({});
    if (backend_) backend_->ObserveCards({});
}

void SessionRecorder::Attach(Application& app, Backend* backend) {
    // Input is appended, not assigned, so several deliveries within one frame keep their order.
    // The callbacks capture `this`, so the recorder must stay in existence while `app` is stepped.
    Input::SetObserver([this](const std::vector<InputEvent>& events) {
        pending_.events.insert(pending_.events.end(), events.begin(), events.end());
    });
    trace_->Attach(app);
    app.AddHook(Application::Phase::EndOfFrame, [this](float) { EndFrame(); });
    backend_ = backend;
    if (backend_)
        backend_->ObserveCards(
            [this](const std::function<bool()>& decide) { return Observe(decide); });
}

void SessionRecorder::EndFrame() {
    // The hook stays registered after Finish, and this check keeps it from writing past the exit
    // line.
    if (finished_) return;
    pending_.frame = static_cast<long long>(Time::frameCount);
    pending_.dt = Time::unscaledDeltaTime;
    writer_(FrameJson(pending_).Dump());
    for (const std::string& line : traceLines_) writer_(line);
    traceLines_.clear();
    // From here on, new input and actions belong to the next frame, which is how a card closed
    // between steps reaches the following frame line.
    pending_ = {};
}

bool SessionRecorder::Observe(const std::function<bool()>& handle) {
    AdService* ads = AdService::current();
    ConsentService* consent = ConsentService::current();
    // The outcome is found by comparing the state before and after `handle`: a card visible before
    // and hidden after counts as closed by it. A press that changes neither state adds no action.
    bool card = ads && ads->card().visible;
    bool dialog = consent && consent->dialogOpen();
    bool taken = handle();
    if (card && !ads->card().visible) pending_.actions.push_back({SessionAction::Kind::CloseCard});
    if (dialog && !consent->dialogOpen())
        pending_.actions.push_back({SessionAction::Kind::Consent, consent->adConsentGranted()});
    return taken;
}

void SessionRecorder::Finish(const Game* game) {
    if (finished_) return;
    // Set before the write, so a second call does nothing. Trace lines still buffered at this
    // point are not written.
    finished_ = true;
    Input::SetObserver({});
    writer_(Json::Object().Set("exit", ExitSummary(game)).Dump());
}

void PlaySessionFrame(Application& app, const SessionFrame& frame) {
    // Actions come before input because they were recorded as happening ahead of the frame. One
    // whose service is absent is passed over.
    for (const SessionAction& action : frame.actions) {
        if (action.kind == SessionAction::Kind::CloseCard) {
            if (AdService* ads = AdService::current()) ads->CloseCard();
        } else if (ConsentService* consent = ConsentService::current()) {
            consent->AnswerDialog(action.accept);
        }
    }
    InjectingInputSource& in = Input::injector();
    // Queued before Step so that this step can take them, under the recorded frame time.
    for (const InputEvent& e : frame.events) in.Push(e);
    app.Step(frame.dt);
}

void OpenDeveloperPanelAfterStart(Application& app) {
    app.AddHook(Application::Phase::EndOfFrame, [opened = false](float) mutable {
        // The flag lives in the hook, which stays registered but acts once. It is set before the
        // search, so if no Cheats object is found at that moment, the panel is not tried again.
        if (opened || Time::frameCount < 2) return;
        opened = true;
        if (Cheats* cheats = FindObjectOfType<Cheats>()) cheats->Show();
    });
}

std::string FirstTraceDifference(const SessionRecording& recorded,
                                 const std::vector<std::string>& replayed) {
    const auto& want = recorded.trace;
    // Lines are compared by position up to the shorter list; what one side has beyond that is
    // reported below. With 5 recorded, 3 replayed and those 3 equal, n is 3 and the report names
    // event 4 with traceFrames[3].
    size_t n = std::min(want.size(), replayed.size());
    for (size_t i = 0; i < n; ++i) {
        if (want[i] == replayed[i]) continue;
        return "frame " + std::to_string(recorded.traceFrames[i]) + ", event " +
               std::to_string(i + 1) + ": recorded " + want[i] + ", replayed " + replayed[i];
    }
    if (want.size() > n)
        return "frame " + std::to_string(recorded.traceFrames[n]) + ", event " +
               std::to_string(n + 1) + ": recorded " + want[n] + ", replayed nothing more";
    // The frame is left out here because `traceFrames` covers recorded lines alone.
    if (replayed.size() > n)
        return "event " + std::to_string(n + 1) + ": recorded nothing more, replayed " +
               replayed[n];
    return {};
}
