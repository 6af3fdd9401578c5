// Drives the built simulator: the real scene assembly, frame loop and options, as designers and
// the other tests' scripts use it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/json/Json.h"
#include "platform/json/JsonParser.h"
#include "tools/StoreKeys.h"

namespace {
// The code stays -1 unless the simulator exited by itself, so a crash by a signal never equals an
// expected exit code.
struct SimRun {
    int code = -1;
    std::string out, err;
    std::vector<std::string> lines;  // of standard output

    // Gives a default Json when nothing was printed; a line that does not parse gives the same, so
    // a test sees missing fields rather than an exception from the parser.
    Json last() const { return lines.empty() ? Json() : Parse(lines.back()); }
    static Json Parse(const std::string& line) {
        auto json = Json::Parse(line);
        return json ? *json : Json();
    }
};

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'. Script text, JSON and empty arguments thus
// reach the simulator as one argument each.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the simulator through the shell with its streams in files under tmp. Each call overwrites
// those files, so the texts are read into the result before returning. An empty input leaves
// standard input as the test process has it, so a script for "--input -" must be passed here.
SimRun Sim(const TempFolder& tmp, const std::vector<std::string>& args,
           const std::string& input = {}) {
    std::string command = Quote(SABRE_SIM_PATH);
    for (const std::string& a : args) command += " " + Quote(a);
    if (!input.empty()) {
        TempFolder::Write(tmp / "stdin.txt", input);
        command += " < " + Quote(tmp / "stdin.txt");
    }
    command += " > " + Quote(tmp / "out.txt") + " 2> " + Quote(tmp / "err.txt");
    SimRun run;
    int status = std::system(command.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TempFolder::Read(tmp / "out.txt");
    run.err = TempFolder::Read(tmp / "err.txt");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

// Keeps one entry per line even when a line does not parse, so that the caller's check on the
// fields fails at that line instead of the line disappearing.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(SimRun::Parse(line));
    return out;
}
}  // namespace

// The store says level 4 was completed with 300 to pay but not yet credited. Start-up moves to
// level 5, raises the money from 1000 to 1300 and clears the flag, so the reward is not paid again
// on the next start.
TEST(SimTest, StartUpCreditsThePendingCompletion) {
    TempFolder tmp;
    SimRun run =
        Sim(tmp, {"--set", "LevelComplete=1", "--set", "Level=4", "--set", "LevelMoney=300",
                  "--set", "Money=1000", "--frames", "2", "--dump-store"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Two frames print nothing of their own: the first line is the dumped store and the second is
    // the final state.
    ASSERT_EQ(run.lines.size(), 2u) << run.out;
    Json store = SimRun::Parse(run.lines[0]);
    EXPECT_EQ(store.Find("Level")->asInt64(), 5);
    EXPECT_EQ(store.Find("Money")->asInt64(), 1300);
    EXPECT_EQ(store.Find("LevelComplete")->asInt64(), 0);
    Json last = run.last();
    EXPECT_EQ(last.Find("state")->asString(), "Menu");
    EXPECT_EQ(last.Find("level")->asInt64(), 5);
    EXPECT_EQ(last.Find("money")->asInt64(), 1300);
    EXPECT_EQ(last.Find("frames")->asInt64(), 2);
    for (const char* key : {"power", "score", "factor", "time"}) EXPECT_TRUE(last.Has(key)) << key;
}

TEST(SimTest, ProgressPersistsInTheSaveFolder) {
    TempFolder tmp;
    ASSERT_EQ(Sim(tmp, {"--save", tmp.path(), "--set", "Level=6", "--frames", "1"}).code, 0);
    // This run sets no level, so the 6 can come only from what the first run left in the save
    // folder.
    SimRun again = Sim(tmp, {"--save", tmp.path(), "--frames", "1"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.last().Find("level")->asInt64(), 6);
}

TEST(SimTest, BadOptionsAndScriptsExitWithTwo) {
    TempFolder tmp;
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    // Each row needs exit code 2 and a piece of the message that names the option or the script
    // line at fault. Numbers are tried beyond their range as well as malformed, since 1e308 and
    // 99999999999 are well-formed but too large for what they set.
    const Case cases[] = {
        {{"--frames", "ten"}, "", "--frames"},
        {{"--bogus"}, "", "unknown option '--bogus'"},
        {{"--set", "Money"}, "", "--set"},
        {{"--until", "Running"}, "", "--until"},
        {{"--ads", "maybe"}, "", "--ads"},
        {{"--screen", "1080"}, "", "--screen"},
        {{"--seconds", "1", "--frames", "2"}, "", "one of them"},
        {{"--input", "-", "--frames", "10"}, "0 jump\n", "stdin:1:"},
        // The fail screen is not up in the menu.
        {{"--input", "-", "--frames", "10"},
         "0 up\n0.05 press FailState/no\n",
         "stdin:2: '0.05 press FailState/no'"},
        {{"--seconds", "1e308"}, "", "--seconds: expected seconds from 0 to 1000000"},
        {{"--frames", "99999999999"}, "", "--frames: expected a frame count from 0"},
        {{"--set", "Money=99999999999"}, "", "from -2147483648 to 2147483647"},
        {{"--set", "money=7"}, "", "\"money\" is not a key of the game's store"},
        {{"--stuck-seconds", "1e308"}, "", "--stuck-seconds"},
        {{"--lang", ""}, "", "--lang"},
        {{"--input", tmp.path()}, "", "is a folder, not a file"},
        {{"--remote-config", tmp.path()}, "", "--remote-config"},
        // Script errors show what they quote escaped.
        {{"--input", "-"}, "0 jump\x1b[2J\n", "unknown event 'jump\\x1B[2J'"},
        {{"--input", "-"}, "1e9 up\n", "stdin:1: '1e9' is not a time in seconds (0 to 1000000)"},
        {{"--input", "-"}, "0 down 1e30 5\n", "are not pixel coordinates"},
        {{"--replay", "s.session", "--bot", "aim"}, "", "--replay plays the recorded frames"},
        {{"--replay", "/no/such.session"}, "", "--replay /no/such.session"},
        {{"--sweep", "grid.json"}, "", "--sweep and --sweep-merge need --out DIR"},
        {{"--sweep", "a.json", "--sweep-jobs", "b.json"}, "", "give one of them"},
        {{"--jobs", "0"}, "", "--jobs: expected a process count"},
        {{"--sweep-one", "{}"}, "", "--sweep-one a combination needs"},
    };
    for (const Case& c : cases) {
        SimRun run = Sim(tmp, c.args, c.input);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The script with an escape byte must be quoted back as the four characters \x1B; the raw
        // byte would be acted on by a terminal showing the error.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
}

TEST(SimTest, ScriptedTouchStartsTheRunAndTheTraceTellsIt) {
    TempFolder tmp;
    std::string trace = tmp / "trace.jsonl";
    SimRun run = Sim(tmp, {"--input", "-", "--trace", trace, "--until", "Run"},
                     "# hold the finger down\n0.5 down 540 900\n");
    ASSERT_EQ(run.code, 0) << run.err;
    Json last = run.last();
    EXPECT_EQ(last.Find("state")->asString(), "Run");
    // Thirty frames cover the first half second, so the touch is seen by the thirty-first, and
    // --until stops there.
    EXPECT_EQ(last.Find("frames")->asInt64(), 31);  // injected before the frame starting at 0.5 s

    std::vector<std::string> events;
    for (const Json& line : Lines(TempFolder::Read(trace))) {
        ASSERT_TRUE(line.Has("frame") && line.Has("time"));
        // Joins the event with its state or screen into one text, such as "state Run" or "show
        // RunState", so that the order can be compared as a plain list.
        std::string event = line.Find("event")->asString();
        if (const Json* state = line.Find("state")) event += " " + state->asString();
        if (const Json* screen = line.Find("screen")) event += " " + screen->asString();
        events.push_back(event);
    }
    // Within a frame, hides come before shows.
    std::vector<std::string> expected = {"state Menu", "show MenuState", "state Run",
                                         "hide MenuState", "show RunState"};
    // Only state, show and hide entries are compared in order; other events may fall between them
    // without breaking the test.
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (e.rfind("state", 0) == 0 || e.rfind("show", 0) == 0 || e.rfind("hide", 0) == 0)
            seen.push_back(e);
    EXPECT_EQ(seen, expected);
    EXPECT_NE(std::find(events.begin(), events.end(), "money"), events.end());
}

// The touch at 0.4 s starts the run and the press at 0.6 s leaves it, so by frame 60 the menu is
// back. The press would be refused if the run's screen were not up by then.
TEST(SimTest, PressMovesThroughTheScreens) {
    TempFolder tmp;
    SimRun run = Sim(tmp, {"--input", "-", "--frames", "60", "--dump-ui"},
                     "0.4 down 540 900\n0.5 up\n0.6 press RunState/Menu\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.last().Find("state")->asString(), "Menu");
    std::map<std::string, Json> nodes;
    // The last line is the final state, not a node, so the loop stops one short of it. Writing the
    // bound as i + 1 keeps it from wrapping round when there are no lines.
    for (size_t i = 0; i + 1 < run.lines.size(); ++i) {
        Json node = SimRun::Parse(run.lines[i]);
        ASSERT_TRUE(node.Has("path")) << run.lines[i];
        nodes[node.Find("path")->asString()] = node;
    }
    ASSERT_TRUE(nodes.count("Canvas/RunState/menu") && nodes.count("Canvas/Info/swordShop"));
    EXPECT_FALSE(nodes["Canvas/RunState/menu"].Find("shown")->asBool(true));
    EXPECT_TRUE(nodes["Canvas/MenuState"].Find("shown")->asBool(false));
    // The shops come to the menu from the fourth level on.
    EXPECT_FALSE(nodes["Canvas/Info/swordShop"].Find("shown")->asBool(true));
    EXPECT_EQ(nodes["Canvas/Info/swordShop/text"].Find("text")->asString(), "SWORDS");
}

TEST(SimTest, AdsOffStoresTheFlagAndRemoteTuningSeedsTheFirstLevel) {
    TempFolder tmp;
    // playerSpeed holds text that is no number; the run must still end with code 0 and take the
    // money from the same file.
    TempFolder::Write(tmp / "remote.json", R"({"playerMoney": "4321", "playerSpeed": "fast"})");
    std::string log = tmp / "analytics.jsonl";
    SimRun run = Sim(tmp, {"--ads", "off", "--remote-config", tmp / "remote.json",
                           "--analytics-log", log, "--frames", "3", "--dump-store"});
    ASSERT_EQ(run.code, 0) << run.err;
    Json store = SimRun::Parse(run.lines[0]);
    EXPECT_EQ(store.Find("NoAd")->asInt64(), 1);
    EXPECT_EQ(store.Find("Money")->asInt64(), 4321);
    EXPECT_EQ(run.last().Find("money")->asInt64(), 4321);

    // The same file is given, but the publisher never initialises, so its 4321 is not applied and
    // the game keeps its own starting 2000, even after 30 frames instead of 3.
    SimRun never = Sim(tmp, {"--publisher-init", "never", "--remote-config", tmp / "remote.json",
                             "--frames", "30"});
    ASSERT_EQ(never.code, 0) << never.err;
    EXPECT_EQ(never.last().Find("money")->asInt64(), 2000);
}

// --set refuses keys outside the store's list, so the list must hold every key the game writes:
// levels played by the bot through every screen, buying what it can, write nothing else.
TEST(SimTest, StoreKeysHoldEveryKeyTheGameWrites) {
    // Levels are stored counting from 0, so Level=3 is the fourth, where the shops appear. With a
    // million to spend, the bot can buy in them and make the game write those keys too.
    TempFolder tmp;
    SimRun run = Sim(tmp, {"--bot", "aim", "--levels", "6", "--spend", "all", "--set",
                           "Money=1000000", "--set", "Level=3", "--dump-store"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.lines.size(), 2u);
    // Taken from the end because the store is dumped just before the final line, whatever was
    // printed earlier.
    Json store = SimRun::Parse(run.lines[run.lines.size() - 2]);
    // Guards the loop below, which would pass without checking anything if the store came out
    // empty.
    ASSERT_GT(store.size(), 15u) << run.lines[run.lines.size() - 2];
    for (const std::string& key : store.keys()) EXPECT_TRUE(IsStoreKey(key)) << key;
}
