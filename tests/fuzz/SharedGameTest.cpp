// The whole-game fuzz targets play every input on one game, reset between inputs. An input must
// come out exactly as on a new game, whatever the reset game played before, or what the fuzzer
// finds would not replay alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fuzz/FuzzTargets.h"
#include "platform/log/Log.h"
#include "platform/ui/UiDump.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/RunnerTrace.h"
#include "tools/sim/SimTrace.h"

namespace {
std::string Seed(const std::string& target, const std::string& name) {
    std::ifstream in(std::string(SABRE_ASSETS_DIR) + "/../tests/fuzz/corpus/" + target + "/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything an input leaves behind: the simulator's trace of the game and the runner, the final
// summary, the store, the analytics lines and the UI.
std::string Play(const Fuzz::Target& target, const std::string& input) {
    std::string outcome;
    SimTrace trace([&](const std::string& line) { outcome += line + "\n"; });
    trace.WatchGame();
    WatchRunner(trace);
    Fuzz::SharedGame::Started() = [&](GameFixture& game) { trace.Attach(game.app); };
    target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    Fuzz::SharedGame::Started() = nullptr;
    if (!Fuzz::SharedGame::current()) return "refused before the game";
    GameFixture& game = *Fuzz::SharedGame::current();
    outcome += ExitSummary(&game.game()).Dump() + "\n";
    for (const auto& [key, value] : game.store.values())
        outcome += key + "=" + std::to_string(value) + "\n";
    for (const std::string& line : game.analytics) outcome += line + "\n";
    return outcome + UiDump::Text();
}

struct Case {
    const char* target;
    std::string input;
    std::string before;  // played first on the game that is then reset
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.target; }

class SharedGameTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { Fuzz::SharedGame::Drop(); }
    LogCapture log;
};

// A start at level 7 with money (key 0 is Level, 4 Money), remote tuning on top.
std::string GameStart() {
    std::string bytes = {2, 0, 7, 0, 0, 0, 4, 0x10, 0x27, 0, 0};
    return bytes + R"({"powerCost":"150","playerSpeed":"12"})";
}
}  // namespace

TEST_P(SharedGameTest, AnInputPlaysAsOnANewGameAfterAnother) {
    const Fuzz::Target* target = Fuzz::FindTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    Fuzz::SharedGame::Drop();
    const std::string fresh = Play(*target, GetParam().input);

    Fuzz::SharedGame::Drop();
    const std::string before = Play(*target, GetParam().before);
    ASSERT_NE(Fuzz::SharedGame::current(), nullptr) << "the first input should make a game";
    const std::string reset = Play(*target, GetParam().input);

    ASSERT_NE(before, fresh) << "the two inputs should leave different games";
    EXPECT_EQ(reset, fresh);
    // And again, after itself.
    EXPECT_EQ(Play(*target, GetParam().input), fresh);
}

INSTANTIATE_TEST_SUITE_P(Targets, SharedGameTest,
                         ::testing::Values(Case{"game", GameStart(), Seed("game", "remote-only")},
                                           Case{"input", Seed("input", "swipe"),
                                                Seed("input", "basic")},
                                           Case{"screens", Seed("screens", "run-and-fail"),
                                                Seed("screens", "menu-presses")}),
                         [](const auto& info) { return std::string(info.param.target); });
