// Replays what the fuzzers once broke (tests/fuzz/regressions/TARGET) and their seeds
// (tests/fuzz/corpus/TARGET: the real assets and hand-made cases) through the same entry
// functions the libFuzzer programs call, so a fixed crash stays fixed in the normal suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTargets.h"
#include "platform/log/Log.h"

namespace {
std::string FuzzFolder() { return std::string(SABRE_ASSETS_DIR) + "/../tests/fuzz"; }

// A missing folder yields an empty list, not an exception, because the error code overload is
// used. Directory order is unspecified, so sorting makes replays run in the same order everywhere.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {
protected:
    void Replay(const std::string& kind) {
        const Fuzz::Target* target = Fuzz::FindTarget(GetParam());
        ASSERT_NE(target, nullptr);
        std::string input;
        // The handler is one static shared by the whole program, and the replacement holds a
        // reference to the local `input`, so the old one must go back before this method returns.
        Fuzz::FailureHandler kept = Fuzz::Failure();
        // Unlike the default handler this one returns, so a target carries on after a broken
        // property and the remaining files still run.
        Fuzz::Failure() = [&input](const std::string& what) {
            ADD_FAILURE() << input << ": " << what;
        };
        for (const std::string& path : FilesIn(FuzzFolder() + "/" + kind + "/" + GetParam())) {
            input = path;
            std::string bytes = Read(path);
            target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        Fuzz::Failure() = kept;
    }

    // Runs before the members are destroyed, so the shared game goes while `world` still exists,
    // and the next test starts without one.
    void TearDown() override { Fuzz::SharedGame::Drop(); }

    LogCapture log;  // the inputs are malformed on purpose; their complaints stay here
    Fuzz::World world;
};

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const Fuzz::Target& target : Fuzz::Targets()) names.push_back(target.name);
    return names;
}
}  // namespace

TEST_P(FuzzRegressionTest, FoundInputsStayFixed) {
    if (FilesIn(FuzzFolder() + "/regressions/" + GetParam()).empty())
        GTEST_SKIP() << "nothing found in " << GetParam() << " so far";
    Replay("regressions");
}

// An empty corpus fails here, since a missing or misnamed folder would otherwise pass with nothing
// replayed.
TEST_P(FuzzRegressionTest, SeedsHoldTheProperties) {
    ASSERT_FALSE(FilesIn(FuzzFolder() + "/corpus/" + GetParam()).empty());
    Replay("corpus");
}

// Target names become test name suffixes, so they must be unique and use only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });
