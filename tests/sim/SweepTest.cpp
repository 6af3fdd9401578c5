// Sweeps through the built simulator: the grid's combinations, the outputs' bytes whatever the
// number of processes, and the per-combination jobs joined by --sweep-merge.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Lines.h"
#include "platform/TempFolder.h"
#include "platform/json/Json.h"

namespace {
// The complete set of result files that two sweeps of one grid must agree on, byte for byte.
const char* kFiles[] = {"levels.csv", "summary.csv", "summary.jsonl", "sweep.svg"};

struct Ran {
    int code = -1;
    std::string out, err;
};

// Runs inside tmp, so commands can name the grid, the parts and the output folders by relative
// paths. The redirections at the end bind to the last command only; a command with its own
// redirection has to come in parentheses.
Ran Shell(const TempFolder& tmp, const std::string& command) {
    std::string full = "cd '" + tmp.path() + "' && " + command + " > out.txt 2> err.txt";
    int status = std::system(full.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(tmp / "out.txt"),
            TempFolder::Read(tmp / "err.txt")};
}

std::string Sim() { return std::string("'") + SABRE_SIM_PATH + "'"; }

}  // namespace

TEST(SweepTest, OutputsAreTheSameBytesForAnyNumberOfProcesses) {
    TempFolder tmp;
    // Two spend modes times two power costs make four combinations. Bots and seeds are left out
    // and add no further ones.
    TempFolder::Write(tmp / "grid.json", R"({"levels": 2, "spend": ["upgrades", "none"],)"
                                         R"( "tuning": {"powerCost": ["1000", "3000"]}})");
    Ran one = Shell(tmp, Sim() + " --sweep grid.json --out one --jobs 1");
    ASSERT_EQ(one.code, 0) << one.err;
    Ran three = Shell(tmp, Sim() + " --sweep grid.json --out three --jobs 3");
    ASSERT_EQ(three.code, 0) << three.err;
    for (const char* file : kFiles)
        EXPECT_EQ(TempFolder::Read(tmp / ("one/" + std::string(file))),
                  TempFolder::Read(tmp / ("three/" + std::string(file))))
            << file;

    // Four combinations, the last tuning field changing fastest, two rows each.
    std::vector<std::string> summary = Lines(TempFolder::Read(tmp / "one/summary.jsonl"));
    ASSERT_EQ(summary.size(), 4u);
    std::vector<Json> lines;
    // Results are expected in grid order: upgrades with 1000, upgrades with 3000, none with 1000,
    // none with 3000. That is why entries 1 and 2 are enough to show which field changes first.
    for (const std::string& line : summary) lines.push_back(*Json::Parse(line));
    EXPECT_EQ(lines[1].Find("spend")->asString(), "upgrades");
    EXPECT_EQ(lines[1].Find("tuning")->Find("powerCost")->asString(), "3000");
    EXPECT_EQ(lines[2].Find("spend")->asString(), "none");
    EXPECT_EQ(lines[0].Find("completed")->asInt64(), 2);
    // Holds one balance per level played, so two levels give two entries.
    EXPECT_EQ(lines[0].Find("money")->size(), 2u);
    EXPECT_GT(lines[0].Find("playSeconds")->asDouble(), 10.0);
    // The first level's products are unlocked from the start: level 1.
    ASSERT_TRUE(lines[0].Find("unlocks")->Find("SwordClassic"));
    EXPECT_EQ(lines[0].Find("unlocks")->Find("SwordClassic")->asInt64(), 1);
    // The tuning reached the game: a dearer power upgrade leaves more money unspent or buys
    // fewer levels of it.
    EXPECT_NE(lines[0].Find("money")->Dump(), lines[1].Find("money")->Dump());
    // One header line plus two level rows for each of the four combinations: nine lines.
    EXPECT_EQ(Lines(TempFolder::Read(tmp / "one/levels.csv")).size(), 1u + 4u * 2u);
    EXPECT_NE(TempFolder::Read(tmp / "one/sweep.svg").find("powerCost=3000"), std::string::npos);
}

TEST(SweepTest, JobsRunAnywhereAndMergeIntoTheSameFiles) {
    TempFolder tmp;
    TempFolder::Write(tmp / "grid.json",
                      R"({"levels": 1, "seeds": [4, 5], "tuning": {"powerCost": ["2000"]}})");
    ASSERT_EQ(Shell(tmp, Sim() + " --sweep grid.json --out whole --jobs 2").code, 0);
    // Prints a shell command for each combination instead of running it; two seeds and one power
    // cost give two commands.
    Ran jobs = Shell(tmp, Sim() + " --sweep-jobs grid.json");
    ASSERT_EQ(jobs.code, 0) << jobs.err;
    std::vector<std::string> commands = Lines(jobs.out);
    ASSERT_EQ(commands.size(), 2u);
    // Run in the other order, as machines finish when they finish; one file per job.
    for (size_t i = 0; i < commands.size(); ++i)
        ASSERT_EQ(Shell(tmp, "(" + commands[commands.size() - 1 - i] + " > part" +
                                 std::to_string(i) + ")")
                      .code,
                  0);
    // Because of the reversed order, part0 holds combination 2 and part1 holds combination 1. The
    // merge has to sort them by combination to reach the same bytes as the sweep done in one go.
    Ran merged = Shell(tmp, Sim() + " --sweep-merge part0 part1 --out merged");
    ASSERT_EQ(merged.code, 0) << merged.err;
    for (const char* file : kFiles)
        EXPECT_EQ(TempFolder::Read(tmp / ("whole/" + std::string(file))),
                  TempFolder::Read(tmp / ("merged/" + std::string(file))))
            << file;

    // part0 carries combination 2, which is the number the message must name. Counting it twice
    // would distort the summary, so the merge stops with code 2.
    Ran twice = Shell(tmp, Sim() + " --sweep-merge part0 part0 --out twice");
    EXPECT_EQ(twice.code, 2);
    EXPECT_NE(twice.err.find("combination 2 is given twice"), std::string::npos) << twice.err;
    // An empty part, as a job that printed nothing would leave, is an error rather than an empty
    // summary.
    TempFolder::Write(tmp / "empty", "");
    Ran none = Shell(tmp, Sim() + " --sweep-merge empty --out none");
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("no combination's result"), std::string::npos) << none.err;
}

TEST(SweepTest, RefusesMalformedGrids) {
    TempFolder tmp;
    // The large grid has five fields of ten values, which is exactly 100000 combinations; the
    // sixth field doubles that to 200000 and passes the limit. The row with the number 1000 shows
    // that tuning values must be written as text even when they are numeric.
    struct Case {
        const char* grid;
        const char* error;
    } cases[] = {
        {R"({"bots": ["aim"]})", "\"levels\" must be a level count"},
        {R"({"levels": 0})", "\"levels\" must be a level count"},
        {R"({"levels": 2, "bot": ["aim"]})", "unknown key \"bot\""},
        {R"({"levels": 2, "bots": ["fly"]})", "\"bots\": expected bot names"},
        {R"({"levels": 2, "bots": []})", "\"bots\" must be a list"},
        {R"({"levels": 2, "spend": ["most"]})", "\"spend\": expected none, upgrades or all"},
        {R"({"levels": 2, "seeds": [-1]})", "\"seeds\": expected seeds"},
        {R"({"levels": 2, "tuning": {"powerCost": [1000]}})", "values are text"},
        {R"({"levels": 2, "tuning": {"powerCost": []}})", "must be a list of values"},
        {R"({"levels": 2, "tuning": {"a": ["1","2","3","4","5","6","7","8","9","10"],)"
         R"( "b": ["1","2","3","4","5","6","7","8","9","10"],)"
         R"( "c": ["1","2","3","4","5","6","7","8","9","10"],)"
         R"( "d": ["1","2","3","4","5","6","7","8","9","10"],)"
         R"( "e": ["1","2","3","4","5","6","7","8","9","10"],)"
         R"( "f": ["1","2"]}})",
         "more than 100000 combinations"},
        {"[1]", "a grid is a JSON object"},
    };
    for (const Case& c : cases) {
        TempFolder::Write(tmp / "grid.json", c.grid);
        Ran ran = Shell(tmp, Sim() + " --sweep grid.json --out o");
        EXPECT_EQ(ran.code, 2) << c.grid;
        EXPECT_NE(ran.err.find(c.error), std::string::npos) << c.grid << "\n" << ran.err;
        // A refused grid must be caught before any result is written, so no summary may exist
        // afterwards.
        EXPECT_FALSE(std::filesystem::exists(tmp / "o/summary.csv")) << c.grid;
    }
}

// A level the bot gave up on at the maximum power is listed as one the generator should not
// make, and is not counted as completed.
TEST(SweepTest, TheSummaryListsLevelsNoPlanPassed) {
    TempFolder tmp;
    // A hand-written job result, so the merge is tested without playing. Rows count levels from 0
    // while the summary counts from 1: the row with level 1 is reported as level 2.
    TempFolder::Write(
        tmp / "part",
        R"({"combination":1,"levels":5,"bot":"aim","spend":"upgrades","seed":1,"tuning":{},)"
        R"("stopped":"gave up","rows":[{"level":0,"finish":"slice","money":900,"seconds":20},)"
        R"({"level":1,"finish":"unfinished","money":900,"fails":30,"impassable":true}]})"
        "\n");
    Ran merged = Shell(tmp, Sim() + " --sweep-merge part --out o");
    ASSERT_EQ(merged.code, 0) << merged.err;
    std::vector<std::string> csv = Lines(TempFolder::Read(tmp / "o/summary.csv"));
    ASSERT_EQ(csv.size(), 2u);
    // Tests only the start of the row: combination 1, bot, spend, seed 1, five levels asked for
    // and one completed. The 30 is the number of fails from the second row; later columns are left
    // open.
    EXPECT_EQ(csv[1].rfind("1,aim,upgrades,1,5,1,2,2,30,", 0), 0u) << csv[1];
    Json summary = *Json::Parse(Lines(TempFolder::Read(tmp / "o/summary.jsonl"))[0]);
    EXPECT_EQ(summary.Find("completed")->asInt64(), 1);
    EXPECT_EQ(summary.Find("stoppedAtLevel")->asInt64(), 2);
    EXPECT_EQ(summary.Find("impassable")->Dump(), "[2]");
    // The level given up keeps its own row in the level table although it does not count as
    // completed.
    EXPECT_NE(TempFolder::Read(tmp / "o/levels.csv").find(",unfinished,"), std::string::npos);
}
