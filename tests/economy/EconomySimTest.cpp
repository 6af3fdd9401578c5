// Purchases driven through the built simulator with `press` lines, the way designers script them;
// each later run starts from the save the purchase left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/json/Json.h"
#include "platform/json/JsonParser.h"

namespace {
// The simulator's last line (the final state) after running `script` on the save in `tmp`.
Json RunSim(const TempFolder& tmp, const std::string& script,
            const std::vector<std::string>& args) {
    std::filesystem::create_directories(tmp / "save");
    TempFolder::Write(tmp / "script.txt", script);
    std::string command = std::string("'") + SABRE_SIM_PATH + "' --save '" + tmp / "save" +
                          "' --input '" + tmp / "script.txt" + "'";
    for (const std::string& a : args) command += " " + a;
    command += " > '" + tmp / "out.txt" + "' 2> /dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempFolder::Read(tmp / "out.txt");
    std::istringstream out(TempFolder::Read(tmp / "out.txt"));
    std::string line, last;
    while (std::getline(out, line)) last = line;
    auto json = Json::Parse(last);
    return json ? *json : Json();
}

// A field of the last line as text; a missing one fails the comparison instead of crashing.
std::string Field(const Json& line, const char* key) {
    const Json* value = line.Find(key);
    if (!value) return "(missing)";
    return value->isString() ? value->asString() : std::to_string(value->asInt64());
}

const char* kTutorsSeen = "--set PowersTutor=1 --set FeverTutor=1 --set ShopTutor=1 --set Rated=1";
// A touch on the road: the run starts.
const char* kStartRun = "0.5 down 540 700\n0.6 up\n";
}  // namespace

TEST(EconomySimTest, ThePowerUpgradeBoughtInTheMenuStartsTheNextRunOneHigher) {
    TempFolder tmp;
    Json before =
        RunSim(tmp, kStartRun, {"--set Level=1", "--set Money=2000", kTutorsSeen, "--seconds 1"});
    EXPECT_EQ(Field(before, "state"), "Run");
    EXPECT_EQ(Field(before, "power"), "1");

    Json bought = RunSim(tmp, "1.0 press MenuState/powerUp\n", {"--seconds 2"});
    EXPECT_EQ(Field(bought, "money"), "0");

    Json after = RunSim(tmp, kStartRun, {"--seconds 1"});
    EXPECT_EQ(Field(after, "state"), "Run");
    EXPECT_EQ(Field(after, "power"), "2");
}

TEST(EconomySimTest, ASwordBoughtInTheShopIsCarriedByTheNextLevelsPlayer) {
    TempFolder tmp;
    Json bought = RunSim(tmp,
                         "1.0 press Info/swordShop\n"
                         "1.5 press Swords/SwordKatana\n"
                         "2.0 press Swords/SwordKatana/unlock\n"
                         "3.0 press Swords/close\n",
                         {"--set Level=3", "--set Money=100000", kTutorsSeen, "--seconds 4"});
    EXPECT_EQ(Field(bought, "money"), "0");
    EXPECT_EQ(Field(bought, "sword"), "SwordKatana");

    // The next level is a bonus level: its offer taken, the run can start.
    Json next = RunSim(tmp, kStartRun, {"--set Level=4", "--set UnlockedLevel=4", "--seconds 1"});
    EXPECT_EQ(Field(next, "level"), "4");
    EXPECT_EQ(Field(next, "state"), "Run");
    EXPECT_EQ(Field(next, "sword"), "SwordKatana");
}
