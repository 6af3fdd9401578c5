// The simulator with a scripted finger: hold and drag to run the whole road of level 0, let go
// to stop. Read from its trace: the runner's path and swing events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/json/Json.h"

namespace {
// The finger swings 200 pixels to either side, 0.7 times a second.
std::string Sweep(double from, double to) {
    std::ostringstream out;
    for (double t = from + 1 / 30.0; t < to; t += 1 / 30.0)
        out << t << " move " << 540 + 200 * std::sin((t - from) * 2 * 3.14159265 * 0.7) << " 600\n";
    return out.str();
}

std::vector<Json> Events(const std::string& path, const std::string& event) {
    std::vector<Json> out;
    std::istringstream in(TempFolder::Read(path));
    for (std::string line; std::getline(in, line);) {
        auto json = Json::Parse(line);
        if (json && json->Find("event") && json->Find("event")->asString() == event)
            out.push_back(*json);
    }
    return out;
}

double Time(const Json& e) { return e.Find("time")->asDouble(); }
}  // namespace

TEST(RunnerSimTest, HoldingAndDraggingRunsTheWholeRoadAndLettingGoStops) {
    TempFolder tmp;
    std::string script = "1 down 540 600\n" + Sweep(1, 7) + "7.04 up\n9 down 540 600\n" +
                         Sweep(9, 17) + "17.04 up\n";
    TempFolder::Write(tmp / "input.txt", script);
    std::string command = std::string("'") + SABRE_SIM_PATH + "' --seconds 19 --input '" +
                          (tmp / "input.txt") + "' --trace '" + (tmp / "trace.jsonl") + "' > '" +
                          (tmp / "out.txt") + "' 2> '" + (tmp / "err.txt") + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempFolder::Read(tmp / "err.txt");

    std::vector<Json> path = Events(tmp / "trace.jsonl", "path");
    std::vector<Json> swing = Events(tmp / "trace.jsonl", "swing");
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(swing.empty());
    int count = static_cast<int>(path.back().Find("count")->asInt64());
    EXPECT_EQ(path.back().Find("pathIndex")->asInt64(), count - 2);

    // While let go (7 s to 9 s) the runner slows to a stop within a couple of path points.
    auto indexAt = [&](double t) {
        int64_t index = 5;
        for (const Json& e : path)
            if (Time(e) <= t) index = e.Find("pathIndex")->asInt64();
        return index;
    };
    EXPECT_LE(indexAt(9.0) - indexAt(7.05), 2);
    EXPECT_GT(indexAt(7.0) - indexAt(1.0), 25);
    double slowest = 1.0, left = 1.0, right = -1.0, fastest = 0.0;
    for (const Json& e : swing) {
        double t = Time(e);
        if (t > 7.05 && t < 9.0) slowest = std::min(slowest, e.Find("run")->asDouble());
        if (t > 1.5 && t < 7.0) {
            left = std::min(left, e.Find("look")->asDouble());
            right = std::max(right, e.Find("look")->asDouble());
            fastest = std::max(fastest, e.Find("speed")->asDouble());
        }
    }
    EXPECT_LT(slowest, 0.05);
    EXPECT_EQ(indexAt(9.0), indexAt(7.5));
    // The sword swept from one side to the other.
    EXPECT_LT(left, -0.9);
    EXPECT_GT(right, 0.9);
    EXPECT_GT(fastest, 3.0);
}
