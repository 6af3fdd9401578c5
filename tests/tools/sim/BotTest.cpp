// The simulator's bots: the aim planner on small hand-made scenes, and the built sabre-sim
// playing whole levels with them as designers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/json/Json.h"
#include "tools/sim/bots/BotAim.h"

namespace {
using Kind = BotThing::Kind;

// Sets only place, size and kind. Speed, inPath and fatal keep their defaults, so a test that
// depends on them sets them itself.
BotThing Thing(Kind kind, float x, float z, float radius = 0.5f) {
    BotThing t;
    t.kind = kind;
    t.x = x;
    t.z = z;
    t.radius = radius;
    return t;
}

// A short sword held to the right, as every run starts.
BotBlade Blade(int power = 5) {
    // The blade covers distances from 0.5 to 2.0, and the scenes below are placed around that
    // outer limit.
    BotBlade b;
    b.reachNear = 0.5f;
    b.reachFar = 2.0f;
    b.halfWidth = 0.1f;
    b.look = 1.0f;
    b.power = power;
    return b;
}

// Turns the planner's own contact prediction into yes or no: a negative result counts as no
// contact within the given seconds. Tests judge a planned look by what it hits, not by an exact
// angle.
bool Met(const BotBlade& blade, const BotThing& thing, float look, float seconds = 1.0f) {
    return BotAim::Meets(blade, thing, look, 0.0f, seconds) >= 0.0f;
}
}  // namespace

// The block lies about 1.9 away on the left, just within reach, while the blade starts on the
// right. The gate covers 1.2 to 2.0 straight ahead, so a swing to the block has to cross it.
TEST(BotAimTest, ReachesForABlockUnlessALoweringGateLiesOnTheWay) {
    BotThing block = Thing(Kind::Block, -1.5f, 1.2f);
    BotThing gate = Thing(Kind::Loss, 0.0f, 1.6f, 0.4f);

    float free = BotAim::Plan(Blade(), {block});
    EXPECT_TRUE(Met(Blade(), block, free)) << free;

    // The swing from the right to the block would sweep through the gate ahead.
    float blocked = BotAim::Plan(Blade(), {block, gate});
    // Staying clearly on the right is the only way to give up the block without touching the gate.
    EXPECT_GT(blocked, 0.3f);
    EXPECT_FALSE(Met(Blade(), gate, blocked, 0.5f)) << blocked;
}

TEST(BotAimTest, ObstacleInTheRunnersWayIsStruckWhateverElseIsOffered) {
    // The obstacle's near edge is at 1.9, barely inside the reach of 2.0, whereas the gain lies on
    // the side where the blade already is. The obstacle must win although the gain is easier to
    // get.
    BotThing obstacle = Thing(Kind::Obstacle, 0.0f, 2.6f, 0.7f);
    obstacle.inPath = true;
    BotThing gain = Thing(Kind::Gain, 1.9f, 1.0f, 0.7f);
    float look = BotAim::Plan(Blade(), {obstacle, gain});
    EXPECT_TRUE(Met(Blade(), obstacle, look)) << look;
}

TEST(BotAimTest, ObstaclesBesideThePathAreBrokenOnlyWhileThePowerAllows) {
    struct Case {
        int power;
        bool broken;
    };
    for (Case c : {Case{1, false}, Case{5, true}}) {
        BotBlade blade = Blade(c.power);
        blade.look = 0.0f;
        // The near edge is about 1.8 away, so the blade could reach it at either power. Only the
        // power decides whether the planner turns to it or leaves it alone.
        BotThing obstacle = Thing(Kind::Obstacle, 1.2f, 2.2f, 0.7f);
        float look = BotAim::Plan(blade, {obstacle});
        EXPECT_EQ(Met(blade, obstacle, look), c.broken) << "power " << c.power << " look " << look;
    }
}

TEST(BotAimTest, AGateSlidingTowardsTheBladeIsMetWhereItWillBe) {
    // Right of the blade now; on a bend it comes across in well under a second.
    BotBlade blade = Blade();
    blade.look = 0.0f;
    BotThing gate = Thing(Kind::Loss, 1.6f, 1.8f, 0.75f);
    // At this speed the gate covers the 1.6 to the centre in 0.4 s. By then it has also come
    // nearer, from 1.8 to 1.4, well inside the blade's reach.
    gate.vx = -4.0f;
    gate.vz = -1.0f;
    gate.fatal = true;
    float look = BotAim::Plan(blade, {gate});
    EXPECT_FALSE(Met(blade, gate, look)) << look;
    // Seen as standing still, staying put would have looked safe.
    BotThing still = gate;
    // Only the sideways speed is removed. The gate's edge then stays at 0.85 to the right, clear
    // of a blade held straight ahead, so the two checks below differ by that speed alone.
    still.vx = 0.0f;
    EXPECT_FALSE(Met(blade, still, 0.0f));
    EXPECT_TRUE(Met(blade, gate, 0.0f));
}

namespace {
struct SimRun {
    int code = -1;
    std::string out, err;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Both streams go to files in tmp that the next call overwrites, so runs to be compared need
// separate folders or their returned texts.
SimRun Sim(const TempFolder& tmp, const std::vector<std::string>& args) {
    std::string command = Quote(SABRE_SIM_PATH);
    for (const std::string& a : args) {
        command += ' ';
        command += Quote(a);
    }
    command += " > ";
    command += Quote(tmp / "out.txt");
    command += " 2> ";
    command += Quote(tmp / "err.txt");
    SimRun run;
    int status = std::system(command.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TempFolder::Read(tmp / "out.txt");
    run.err = TempFolder::Read(tmp / "err.txt");
    return run;
}

// Splits at every comma and gives quotes no special meaning, which is enough for reports whose
// cells hold no commas.
std::vector<std::vector<std::string>> Csv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        // Reading up to a comma yields no cell after the last one, so a line like "a,b," would
        // come out with two cells. The missing empty cell is added to keep the columns in line
        // with the header.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

int Column(const std::vector<std::string>& header, const std::string& name) {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    // Fails the test but returns a usable index, so that the caller can go on and report its other
    // mismatches.
    ADD_FAILURE() << "no column " << name;
    return 0;
}

}  // namespace

TEST(BotSimTest, AimPlaysTheFirstTenLevelsAndReportsTheMoneyTheStoreHolds) {
    TempFolder tmp;
    SimRun run = Sim(
        tmp, {"--bot", "aim", "--levels", "10", "--report", tmp / "report.csv", "--dump-store"});
    ASSERT_EQ(run.code, 0) << run.err;
    auto rows = Csv(TempFolder::Read(tmp / "report.csv"));
    // The header and ten levels.
    ASSERT_EQ(rows.size(), 11u);
    const auto& header = rows[0];
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(row[Column(header, "level")], std::to_string(i));
        // Played through a finish, never passed up.
        const std::string& finish = row[Column(header, "finish")];
        EXPECT_TRUE(finish == "slice" || finish == "throw" || finish == "build") << finish;
        EXPECT_GE(std::stoi(row[Column(header, "attempts")]), 1);
    }
    // Standard output: the store, then the final line.
    std::istringstream out(run.out);
    std::string storeLine, lastLine;
    std::getline(out, storeLine);
    std::getline(out, lastLine);
    auto store = Json::Parse(storeLine);
    auto last = Json::Parse(lastLine);
    ASSERT_TRUE(store && store->Find("Money") && last) << run.out;
    // The last row's balance must equal the stored one, so nothing is paid or spent after the
    // report is written. The store counts levels from 0: after ten levels it holds 10, although
    // the last row says level 10 too.
    EXPECT_EQ(store->Find("Money")->asInt64(), std::stoi(rows.back()[Column(header, "money")]));
    EXPECT_EQ(store->Find("Level")->asInt64(), 10);
    EXPECT_EQ(last->Find("state")->asString(), "Menu");
}

// The trace's money line changes whenever the stored balance does. Between a level's
// completion and the next menu it rises exactly once, by the reward times the multiplier the
// report gives; nowhere else does it rise.
TEST(BotSimTest, EveryCompletedLevelIsCreditedExactlyOnceWithWhatItPaid) {
    TempFolder tmp;
    SimRun run = Sim(tmp, {"--bot", "aim", "--levels", "50", "--spend", "upgrades", "--trace",
                           tmp / "trace.jsonl", "--report", tmp / "report.csv"});
    ASSERT_EQ(run.code, 0) << run.err;
    // One inner list for each completion, holding every rise seen until the next menu. A level
    // paid twice shows up as two entries, and an unpaid one as an empty list.
    std::vector<std::vector<int64_t>> credits;  // per completion, in order
    std::vector<int64_t> elsewhere;
    bool completed = false;
    // Negative until the first money line, which only sets the starting balance and must not count
    // as a credit.
    int64_t last = -1;
    std::istringstream lines(TempFolder::Read(tmp / "trace.jsonl"));
    for (std::string text; std::getline(lines, text);) {
        auto line = Json::Parse(text);
        ASSERT_TRUE(line) << text;
        const std::string& event = line->Find("event")->asString();
        if (event == "state") {
            const std::string& state = line->Find("state")->asString();
            if (state == "Complete") {
                completed = true;
                credits.emplace_back();
            } else if (state == "Menu") {
                completed = false;
            }
        } else if (event == "money") {
            int64_t money = line->Find("money")->asInt64();
            // Falls are purchases and are passed over, but they still move the balance that the
            // next line is compared with. From 500 to 800 after a completion records a credit of
            // 300.
            if (last >= 0 && money > last)
                (completed ? credits.back() : elsewhere).push_back(money - last);
            last = money;
        }
    }
    EXPECT_TRUE(elsewhere.empty()) << elsewhere.size() << " credits outside a completion";

    auto rows = Csv(TempFolder::Read(tmp / "report.csv"));
    ASSERT_EQ(rows.size(), 51u);
    const auto& header = rows[0];
    size_t completion = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // A skipped level never reached its completion, so it has no entry in the credits and must
        // not advance the index.
        if (row[Column(header, "finish")] == "skipped") continue;
        SCOPED_TRACE("level " + row[Column(header, "level")]);
        ASSERT_LT(completion, credits.size());
        int64_t paid = std::stoll(row[Column(header, "reward")]) *
                       std::stoll(row[Column(header, "multiplier")]);
        const std::vector<int64_t>& got = credits[completion++];
        // A reward of zero leaves the balance as it was, so no rise is recorded, not even one of
        // 0.
        if (paid == 0) {
            EXPECT_TRUE(got.empty());
        } else {
            EXPECT_EQ(got, std::vector<int64_t>{paid});
        }
    }
    // Catches completions in the trace that no row of the report accounts for.
    EXPECT_EQ(completion, credits.size());
}

TEST(BotSimTest, SameOptionsGiveTheSameBytes) {
    // Two folders keep the runs apart, so the second cannot overwrite or pick up files of the
    // first.
    TempFolder a, b;
    auto run = [](const TempFolder& tmp) {
        return Sim(
            tmp, {"--bot", "aim", "--levels", "3", "--spend", "all", "--bot-seed", "7", "--report",
                  tmp / "r.csv", "--plot", tmp / "p.svg", "--trace", tmp / "t.jsonl"});
    };
    SimRun first = run(a), second = run(b);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    for (const char* file : {"r.csv", "p.svg", "t.jsonl"}) {
        std::string one = TempFolder::Read(a / file), two = TempFolder::Read(b / file);
        // Two missing or empty files would compare as equal, so each must hold something first.
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_EQ(one, two) << file;
    }
    EXPECT_EQ(Csv(TempFolder::Read(a / "r.csv")).size(), 4u);
}

TEST(BotSimTest, ALevelFailedTwiceWithoutMoneyForMorePowerIsRetriedWithThePowerFromAnAd) {
    // Level 149 beats a power-1 blade at the first attempt; a failed run earns nothing, so only
    // the rewarded offers of the upgrade button get the player any further.
    TempFolder tmp;
    SimRun run =
        Sim(tmp, {"--bot", "aim", "--levels", "1", "--spend", "none", "--set", "Level=148", "--set",
                  "Power=1", "--set", "Money=0", "--report", tmp / "r.csv", "--dump-store"});
    ASSERT_EQ(run.code, 0) << run.err;
    auto rows = Csv(TempFolder::Read(tmp / "r.csv"));
    ASSERT_EQ(rows.size(), 2u);
    // The scenario depends on the first attempt failing. If the level became passable at power 1,
    // the checks below would say nothing about the ads.
    ASSERT_GE(std::stoi(rows[1][Column(rows[0], "attempts")]), 2) << "the level no longer stops "
                                                                     "a power-1 blade";
    auto store = Json::Parse(run.out.substr(0, run.out.find('\n')));
    ASSERT_TRUE(store && store->Find("Power")) << run.out;
    // At most one upgrade by an ad on each return to the menu; the report shows what is stored.
    int power = static_cast<int>(store->Find("Power")->asInt64());
    EXPECT_GE(power, 2);
    // The power starts at 1, and n attempts mean n - 1 returns to the menu after a fail. With at
    // most one ad upgrade on each, the power cannot exceed n: two attempts allow exactly 2.
    EXPECT_LE(power, std::stoi(rows[1][Column(rows[0], "attempts")]));
    EXPECT_EQ(rows[1][Column(rows[0], "power_level")], std::to_string(power));
}

TEST(BotSimTest, BotThatNeverTouchesGivesUpWithTheStateAndTheReportSoFar) {
    TempFolder tmp;
    SimRun run = Sim(
        tmp, {"--bot", "idle", "--levels", "2", "--stuck-seconds", "2", "--report", tmp / "r.csv"});
    // Code 3 means the bot gave up during play, as opposed to 2 for options that were refused.
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find("stuck in Menu"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("0 levels played"), std::string::npos) << run.err;
    // The header only, and the final line still printed.
    EXPECT_EQ(Csv(TempFolder::Read(tmp / "r.csv")).size(), 1u);
    EXPECT_NE(run.out.find("\"state\":\"Menu\""), std::string::npos) << run.out;
}

TEST(BotSimTest, ALevelGivenUpAtTheMaximumPowerIsReportedImpassable) {
    // The hold bot never swings, so the first obstacle in the way stops it however strong.
    struct Case {
        const char* power;
        const char* impassable;
    };
    // At power 10 no upgrade is left that could help, so the level is judged impassable. At power
    // 1 giving up proves nothing about the level. Failing ads and no spending keep the power where
    // it was set.
    for (Case c : {Case{"10", "1"}, Case{"1", "0"}}) {
        TempFolder tmp;
        SimRun run = Sim(
            tmp, {"--bot", "hold", "--levels", "1", "--spend", "none", "--ads", "fail", "--set",
                  "Level=63", "--set", std::string("Power=") + c.power, "--report", tmp / "r.csv"});
        EXPECT_EQ(run.code, 3) << run.err;
        // The message must appear in the first case and be absent in the second, so both
        // directions are checked at once.
        EXPECT_EQ(run.err.find("judged impassable") != std::string::npos, *c.impassable == '1')
            << run.err;
        EXPECT_NE(run.err.find("0 levels played"), std::string::npos) << run.err;
        auto rows = Csv(TempFolder::Read(tmp / "r.csv"));
        ASSERT_EQ(rows.size(), 2u) << "the header and the level given up";
        // The stored 63 counts from 0, so the report calls it level 64.
        EXPECT_EQ(rows[1][Column(rows[0], "level")], "64");
        EXPECT_EQ(rows[1][Column(rows[0], "finish")], "unfinished");
        EXPECT_EQ(rows[1][Column(rows[0], "impassable")], c.impassable);
    }
}

TEST(BotSimTest, BotOptionsThatCannotWorkAreRefused) {
    TempFolder tmp;
    // A valid script that exists, so its case is refused for combining --input with a bot and not
    // for a missing file.
    TempFolder::Write(tmp / "script.txt", "0.5 down 540 900\n");
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    // Each case must be turned down with code 2 and its reason. That includes a report path whose
    // folder does not exist.
    for (const Case& c : {
             Case{{"--levels", "3"}, "need a --bot"},
             Case{{"--bot", "aim", "--input", tmp / "script.txt"}, "--bot and --input"},
             Case{{"--bot", "genius"}, "idle, hold, sweep or aim"},
             Case{{"--bot", "aim", "--spend", "some"}, "none, upgrades or all"},
             Case{{"--bot", "aim", "--levels", "0"}, "from 1 to 1000000"},
             Case{{"--bot", "aim", "--report", tmp / "no/such/folder/r.csv"}, "cannot be written"},
         }) {
        SimRun run = Sim(tmp, c.args);
        EXPECT_EQ(run.code, 2) << c.why;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}
