// Recorded sessions: the file's lines, and the simulator's replay of a recorded desktop session
// (tests/sessions/, made by scripts/record-sessions) with one thing changed.
#include "tools/sim/SessionRecord.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Lines.h"
#include "platform/TempFolder.h"
#include "platform/json/Json.h"

namespace {
// Checks recorded sessions at two levels. The first tests call the parser directly on short texts
// built from the sample start line below, looking at the parsed fields, the error texts and the
// handling of a cut-off end. The replay test runs the simulator as a separate process on a
// recording, first untouched and then with edited copies written to a temporary folder, and judges
// it by exit code and output. The last test loads the stored sessions and looks in their traces
// for the moments they must contain.
const std::string kWin = std::string(SABRE_ASSETS_DIR) + "/../tests/sessions/win.session";

// The tuning value is a JSON text inside a JSON string, so parsing the line removes one level of
// escaping and leaves {"powerCost":"7"}. There is no line end here; callers add it.
const char* kStart =
    R"({"session":1,"version":"x","screen":[540,960],"language":"ru","dev":true,)"
    R"("services":{"ads":{"mode":"close","autoClose":true}},"tuning":"{\"powerCost\":\"7\"}",)"
    R"("store":{"Level":3}})";

// Replay fills this by position, so the order of the members matters.
struct Replayed {
    int code = -1;
    std::string out, err;
};

// Runs the simulator through the shell, with paths in single quotes so that spaces survive. Each
// call overwrites out.txt and err.txt, but their text is copied into the result, so an earlier
// result stays usable. A process that did not exit normally gives -1, which no exit status can be.
Replayed Replay(const TempFolder& tmp, const std::string& session) {
    std::string command = std::string(SABRE_SIM_PATH) + " --replay '" + session + "' > '" +
                          (tmp / "out.txt") + "' 2> '" + (tmp / "err.txt") + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(tmp / "out.txt"),
            TempFolder::Read(tmp / "err.txt")};
}

}  // namespace

TEST(SessionRecordTest, ReadsTheStartFramesTraceAndExit) {
    std::string text = std::string(kStart) + "\n" +
                       R"({"f":1,"dt":0.1,"in":[["tb",2,10.5,20,0],["kd",0,0,0,17]],)"
                       R"("do":[["close"],["consent",false]]})"
                       "\n"
                       R"({"frame":1,"time":0.1,"event":"state","state":"Menu"})"
                       "\n"
                       R"({"exit":{"state":"Menu"}})"
                       "\n";
    std::string error;
    auto recording = SessionRecording::Parse(text, "s", error);
    ASSERT_TRUE(recording) << error;
    const SessionStart& start = recording->start;
    EXPECT_EQ(start.screenWidth, 540);
    EXPECT_EQ(start.language, "ru");
    EXPECT_TRUE(start.dev);
    EXPECT_EQ(start.services.ads.mode, AdMode::Close);
    EXPECT_TRUE(start.services.ads.autoClose);
    // What the line leaves out is as the windowed builds have it.
    EXPECT_FLOAT_EQ(start.services.ads.countdownSeconds, 5.0f);
    EXPECT_EQ(start.services.remoteConfigText.value_or(""), R"({"powerCost":"7"})");
    ASSERT_EQ(start.store.size(), 1u);
    EXPECT_EQ(start.store[0].second, 3);

    ASSERT_EQ(recording->frames.size(), 1u);
    const SessionFrame& frame = recording->frames[0];
    EXPECT_FLOAT_EQ(frame.dt, 0.1f);
    ASSERT_EQ(frame.events.size(), 2u);
    EXPECT_EQ(frame.events[0].type, InputEvent::Type::TouchBegin);
    EXPECT_EQ(frame.events[0].id, 2);
    EXPECT_FLOAT_EQ(frame.events[0].position.x, 10.5f);
    EXPECT_EQ(frame.events[1].type, InputEvent::Type::KeyDown);
    // The key is the last element of an input event: 17 is accepted here, while the 999 in the
    // malformed cases is refused.
    EXPECT_EQ(static_cast<int>(frame.events[1].key), 17);
    ASSERT_EQ(frame.actions.size(), 2u);
    EXPECT_EQ(frame.actions[1].kind, SessionAction::Kind::Consent);
    EXPECT_FALSE(frame.actions[1].accept);
    ASSERT_EQ(recording->trace.size(), 1u);
    EXPECT_EQ(recording->traceFrames[0], 1);
    EXPECT_EQ(recording->exit, R"({"state":"Menu"})");

    // The start line written and read back gives the same settings.
    std::string again;
    auto copy = SessionStart::FromJson(start.ToJson(), again);
    ASSERT_TRUE(copy) << again;
    EXPECT_EQ(copy->ToJson().Dump(), start.ToJson().Dump());
}

// Each error starts with the given name and a line number counted from 1; an empty text has no
// line to blame and reports 0. The bad frames are followed by a {} line so that they are not last,
// where a broken line may pass as a recording cut short.
TEST(SessionRecordTest, RefusesMalformedFilesByLine) {
    std::string start = std::string(kStart) + "\n";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "s:0: empty"},
        {R"({"f":1,"dt":0.1})", "s:1: not a recorded session's first line"},
        {start + R"({"f":1,"dt":0.1,"in":[["zz",0,0,0,0]]})" + "\n{}", "s:2: bad input event"},
        {start + R"({"f":1,"dt":0.1,"in":[["kd",0,0,0,999]]})" + "\n{}", "s:2: bad input event"},
        {start + R"({"f":1})" + "\n{}", "s:2: a frame needs f and dt"},
        {start + R"({"exit":{}})" + "\n" + R"({"f":1,"dt":0.1})", "s:3: a line after the exit"},
        {start + "[1]\n{}", "s:2: not an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionRecording::Parse(c.text, "s", error)) << c.text;
        // rfind from position 0 tests for a prefix, so the parser may add detail after the
        // expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // A session cut short ends in half a line, which is left out.
    std::string error;
    auto cut =
        SessionRecording::Parse(start + R"({"f":1,"dt":0.1})" + "\n" + R"({"f":2,"d)", "s", error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->frames.size(), 1u);
    EXPECT_TRUE(cut->exit.empty());
}

TEST(SessionRecordTest, AReplaySaysWhereItFirstDiffers) {
    TempFolder tmp;
    std::vector<std::string> lines = Lines(TempFolder::Read(kWin));
    // Also guards the uses of lines[0] and lines.back() below.
    ASSERT_GT(lines.size(), 100u) << kWin;

    Replayed same = Replay(tmp, kWin);
    EXPECT_EQ(same.code, 0) << same.err;
    // The final line as recorded: {"exit":{...}} holds it.
    EXPECT_EQ(Lines(same.out).back(), lines.back().substr(8, lines.back().size() - 9));

    // Every frame a tenth longer from the middle of the recording: the run goes further.
    std::vector<std::string> slower = lines;
    long from = 0;
    for (size_t i = lines.size() / 2; i < lines.size(); ++i) {
        // Frames and trace lines are mixed in the file; only frames carry a dt to change.
        if (lines[i].rfind("{\"f\":", 0) != 0) continue;
        std::string error;
        // A frame is parsed behind the recording's own start line, since a text must begin with
        // one.
        auto one = SessionRecording::Parse(lines[0] + "\n" + lines[i], "x", error);
        ASSERT_TRUE(one) << error;
        const SessionFrame& frame = one->frames[0];
        if (!from) from = static_cast<long>(frame.frame);
        // Only dt changes: 0.1 becomes 0.110000. The rest is copied from the first comma or brace
        // after the old value, so inputs and actions stay, and a frame without them keeps its
        // closing brace.
        slower[i] = "{\"f\":" + std::to_string(frame.frame) +
                    ",\"dt\":" + std::to_string(frame.dt * 1.1f) +
                    lines[i].substr(lines[i].find_first_of(",}", lines[i].find("\"dt\"")));
    }
    std::string changed;
    for (const std::string& line : slower) changed += line + "\n";
    TempFolder::Write(tmp / "slower.session", changed);
    Replayed differs = Replay(tmp, tmp / "slower.session");
    EXPECT_EQ(differs.code, 4);
    size_t at = differs.err.find("differs from");
    ASSERT_NE(at, std::string::npos) << differs.err;
    size_t frameAt = differs.err.find("at frame ", at);
    ASSERT_NE(frameAt, std::string::npos) << differs.err;
    // Skips the 9 characters of "at frame " to reach the number.
    long frame = std::atol(differs.err.c_str() + frameAt + 9);
    // Frames before this one were left alone, so an earlier difference would mean that the same
    // input did not give the same run.
    EXPECT_GE(frame, from) << differs.err;
    EXPECT_NE(differs.err.find(", event "), std::string::npos) << differs.err;
    EXPECT_NE(differs.err.find("recorded {"), std::string::npos) << differs.err;

    // Only the final line changed: the trace agrees, the final line does not.
    std::vector<std::string> richer = lines;
    // A reference, so the insertion below changes the last element of richer itself.
    std::string& exit = richer.back();
    size_t money = exit.find("\"money\":") + 8;
    // A digit put in front changes the amount but keeps the line valid JSON: 250 becomes 1250.
    exit.insert(money, "1");
    changed.clear();
    for (const std::string& line : richer) changed += line + "\n";
    TempFolder::Write(tmp / "richer.session", changed);
    Replayed final = Replay(tmp, tmp / "richer.session");
    EXPECT_EQ(final.code, 4);
    EXPECT_NE(final.err.find("final line differs"), std::string::npos) << final.err;
}

// scripts/record-sessions records them again after a change to the game; they must still show
// what they are kept for.
TEST(SessionRecordTest, TheRecordedSessionsShowWhatTheyAreKeptFor) {
    // A failed load is reported with EXPECT, as ASSERT cannot be used in a function that returns a
    // value. The trace is then empty, and the searches below fail too.
    auto load = [](const std::string& name) {
        std::string error;
        auto recording = SessionRecording::Load(
            std::string(SABRE_ASSETS_DIR) + "/../tests/sessions/" + name + ".session", error);
        EXPECT_TRUE(recording) << error;
        std::vector<Json> trace;
        if (recording)
            for (const std::string& line : recording->trace) trace.push_back(*Json::Parse(line));
        return trace;
    };
    // Joins the entered states in order, each followed by a space, so a search for "Run Fail Run"
    // finds only states that follow each other directly.
    auto states = [](const std::vector<Json>& trace) {
        std::string seen;
        for (const Json& line : trace)
            if (line.Find("event")->asString() == "state")
                seen += line.Find("state")->asString() + " ";
        return seen;
    };
    EXPECT_NE(states(load("win")).find("Run Finish Complete"), std::string::npos);
    EXPECT_NE(states(load("revive")).find("Run Fail Run"), std::string::npos);
    // Money goes down in the menu, before the first run: a purchase.
    bool bought = false;
    // -1 means no amount seen yet, so the first one is never taken for a drop.
    int money = -1;
    for (const Json& line : load("shop")) {
        if (line.Find("event")->asString() == "state" && line.Find("state")->asString() == "Run")
            break;
        const Json* now = line.Find("money");
        // Compared before money is updated: 500 followed by 300 counts as a purchase. Lines
        // without an amount leave the last one standing.
        if (now && money >= 0 && now->asInt64() < money) bought = true;
        if (now) money = static_cast<int>(now->asInt64());
    }
    EXPECT_TRUE(bought);
}
