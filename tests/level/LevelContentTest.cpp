/*
 * Builds levels from the default assets and checks what holds across many level indexes: complete
 * content, repeatable results, even path spacing, and items and finish placed on the road. The
 * usual order is to set the progress level, generate the level, generate a road of that level's
 * length, and then hand the road's path to SetPath. Tests that look at the finished structure go
 * through Build, which returns it as parsed JSON, while the others inspect live objects and
 * destroy them afterwards. The last test stands apart, running the simulator as a separate
 * process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "LevelFixture.h"
#include "content/LevelContent.h"
#include "content/StageContent.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/Road.h"
#include "level/RoadGenerator.h"
#include "level/Stage.h"
#include "level/Theme.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "runner/Finish.h"
#include "tools/sim/LevelDump.h"

namespace {
class LevelContentTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        content = BuildLevelContent();
    }
    // What Game.Menu does for a generated level, as a dump.
    Json Build(int index) {
        // The stored progress level is set as well as the index passed on, so code reading either
        // one sees the same level.
        SetLevel(index);
        Level* level = content.levelGenerator->Generate(index);
        EXPECT_NE(level, nullptr);
        content.roadGenerator->Generate(index, level->length);
        level->SetPath(content.roadGenerator->path);
        // The dump is taken before the level is destroyed, as it reads the live objects.
        // Destroying at once keeps repeated builds from piling up levels in the scene.
        std::string text = DumpLevelJson(*level, content.roadGenerator, index);
        DestroyImmediate(level->gameObject());
        auto json = Json::Parse(text);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns Json. On a parse failure the caller gets an empty Json.
        EXPECT_TRUE(json.has_value()) << text;
        return json.value_or(Json());
    }
    LevelContent content;
};
}  // namespace

TEST_F(LevelContentTest, AuthoredContentLoadsCleanAndIsComplete) {
    EXPECT_EQ(content.errors, 0);
    LevelGenerator& g = *content.levelGenerator;
    EXPECT_GE(g.templates.size(), 30u);
    EXPECT_GE(content.theme->palettes.size(), 8u);
    EXPECT_GE(content.levels.size(), 3u);
    EXPECT_FALSE(content.adLevels.empty());
    EXPECT_TRUE(g.bonusTemplate.prototype<Level>()->isBonus);
    EXPECT_FALSE(g.levelTemplate.prototype<Level>()->isBonus);

    // Each list has ordinary and centre-only stages, and between them every kind of item.
    std::set<std::string> kinds, moves;
    for (const auto* list : {&g.cuts, &g.swords, &g.obstacles}) {
        bool centre = false, lane = false;
        for (const Template& t : *list) {
            // The prototype is inspected directly, so no copy has to be placed in the scene and
            // destroyed.
            Stage* stage = t.prototype<Stage>();
            ASSERT_NE(stage, nullptr) << t.name();
            (stage->onlyCenter ? centre : lane) = true;
            for (Transform* child : stage->transform()->children()) {
                kinds.insert(child->gameObject()->name);
                float z = child->localPosition().z;
                // An item must stay inside its own row of 10 units: z 1 is accepted, while z 10
                // would already be the start of the next row.
                EXPECT_TRUE(z >= 1 && z < Level::rowLength) << t.name();
            }
        }
        EXPECT_TRUE(centre && lane);
    }
    for (const char* kind : {"box", "door", "multiplier", "grow", "shield", "moveshield"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST_F(LevelContentTest, SameIndexGivesTheSameLevelAndRoad) {
    for (int index : {3, 12, 57}) {
        std::string first = Build(index).Dump();
        Build(index + 1);  // anything in between must not matter
        EXPECT_EQ(Build(index).Dump(), first) << index;
    }
    // Without this, a build that ignored the index would pass the loop above.
    EXPECT_NE(Build(12).Dump(), Build(13).Dump());
}

TEST_F(LevelContentTest, FirstTwoLevelsAreStraightAndLaterOnesTurnRiseAndFall) {
    for (int index : {0, 1}) {
        // The Json needs a name: items() refers into it, and looping over a temporary from Build
        // would leave the loop reading a destroyed object.
        Json level = Build(index);
        for (const Json& kind : level.Find("roads")->items())
            EXPECT_EQ(kind.asString(), "forward") << index;
    }
    std::set<std::string> seen;
    for (int index = 2; index < 40; ++index) {
        Json level = Build(index);
        for (const Json& kind : level.Find("roads")->items()) seen.insert(kind.asString());
    }
    // Equality checks both ways: all five kinds must turn up somewhere in indexes 2 to 39, and no
    // other kind may.
    EXPECT_EQ(seen, (std::set<std::string>{"forward", "right", "left", "up", "down"}));
}

TEST_F(LevelContentTest, BonusLevelHasCutsForObstaclesAndTheLongRow) {
    // Bonus levels come at every fifth index counted from one, so index 4 is the first and index 3
    // is an ordinary level.
    Json level = Build(4);
    EXPECT_TRUE(level.Find("isBonus")->asBool());
    EXPECT_EQ(level.Find("finish")->Find("factors")->asInt64(), Level::bonusFactors);
    // An empty list would let the loop below pass without checking a stage.
    ASSERT_GT(level.Find("stages")->size(), 0u);
    for (const Json& stage : level.Find("stages")->items()) {
        const std::string& name = stage.Find("name")->asString();
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_TRUE(name.rfind("cuts/", 0) == 0 || name.rfind("swords/", 0) == 0) << name;
    }
    Json normal = Build(3);
    EXPECT_FALSE(normal.Find("isBonus")->asBool());
    EXPECT_EQ(normal.Find("finish")->Find("factors")->asInt64(), Data::factor());
}

// The runner and SetPath index the path by distance, so the spacing must hold across every
// joint of every piece, and the last point must lie one unit past the last sample.
TEST_F(LevelContentTest, PathKeepsOneUnitSpacingThroughEveryPiece) {
    RoadGenerator& road = *content.roadGenerator;
    for (int index = 0; index < 60; ++index) {
        // The road depends on just the index and a length, so a fixed 180 units is enough and no
        // level is built.
        road.Generate(index, 180.0f);
        const Path& path = *road.path;
        ASSERT_GE(path.size(), 7u);
        for (size_t i = 1; i < path.size(); ++i)
            ASSERT_NEAR(Vector3::Distance(path[i - 1], path[i]), 1.0f, 2e-3f)
                << "level " << index << " point " << i;
        // The end of the road is checked in two ways: one unit ahead of the last sample along its
        // heading, and at the end that the piece itself reports. A straight piece with samples at
        // 0 and 1 therefore ends at 2.
        Road* last = road.roads.back();
        Transform* sample = last->path[last->pathCount - 1];
        EXPECT_LT(Vector3::Distance(path.back(), sample->position() + sample->forward()), 1e-4f);
        EXPECT_LT(Vector3::Distance(path.back(), last->end()), 1e-3f);
    }
}

TEST_F(LevelContentTest, StagesEndOnTheRoadAndTheFinishAtItsEnd) {
    for (int index : {2, 7, 33}) {
        SetLevel(index);
        Level* level = content.levelGenerator->Generate(index);
        content.roadGenerator->Generate(index, level->length);
        level->SetPath(content.roadGenerator->path);
        const Path& path = *content.roadGenerator->path;
        for (Stage* stage : level->stages)
            for (Transform* child : stage->transform()->children()) {
                // Nearest path point within a lane width and a half: the child is on the road.
                float best = 1e9f;
                for (Vector3 p : path)
                    best = std::min(best, Vector3::Distance(p, child->position()));
                // The outer lane is 3 units from the centre line and path points are one unit
                // apart, so 4.5 leaves some room for the child's own offset within its stage.
                EXPECT_LE(best, 4.5f) << stage->gameObject()->name;
            }
        // Exact equality is intended, since the finish takes the last path point itself and not a
        // value worked out near it.
        EXPECT_EQ(level->finish->transform()->position(), path.back());
        DestroyImmediate(level->gameObject());
    }
}

TEST_F(LevelContentTest, AuthoredLevelsBuildWithTheirRows) {
    for (const auto* list : {&content.levels, &content.adLevels})
        for (const Template& t : *list) {
            Level* level = t.Instantiate<Level>();
            ASSERT_NE(level, nullptr) << t.name();
            EXPECT_FALSE(level->stages.empty()) << t.name();
            EXPECT_NE(level->finish, nullptr);
            // Index 0 gives a straight road, whatever length the authored level asks for.
            content.roadGenerator->Generate(0, level->length);
            level->SetPath(content.roadGenerator->path);
            DestroyImmediate(level->gameObject());
        }
}

// Two separate runs of the simulator print the same level: nothing in the build depends on
// addresses, hash order or the clock.
TEST(LevelDumpSimTest, SeparateRunsPrintTheSameLevel) {
    // Error output is discarded, so only standard output is compared. If the pipe cannot be opened
    // the result is empty; two empty results would match, and the search for the dump below is
    // what then fails.
    auto run = [] {
        std::string command =
            std::string(SABRE_SIM_PATH) + " --frames 1 --set Level=23 --dump-level 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    };
    std::string first = run();
    EXPECT_EQ(run(), first);
    size_t start = first.find("{\"level\":");
    ASSERT_NE(start, std::string::npos) << first;
    // The dump fills one line, so the text is cut at the next newline to keep other output away
    // from the parser. If no newline follows, the count becomes very large and substr stops at the
    // end of the text.
    auto dump = Json::Parse(first.substr(start, first.find('\n', start) - start));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->Find("level")->asInt64(), 23);
    EXPECT_GT(dump->Find("stages")->size(), 0u);
}
