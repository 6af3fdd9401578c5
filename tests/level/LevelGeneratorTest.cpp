#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/Stage.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"

namespace {
// A stage named after its list, with one child in the middle of its row.
Template MakeStage(const std::string& name, bool onlyCenter = false) {
    return Template(name, [name, onlyCenter](Transform* parent) {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<Stage>()->onlyCenter = onlyCenter;
        NewObject("item", object->transform())->transform()->setLocalPosition({0, 0, 5});
        return object;
    });
}

Template MakeShell(bool bonus) {
    return Template(bonus ? "bonus" : "level", [bonus](Transform* parent) {
        GameObject* object = NewObject("level", parent);
        auto* level = object->AddComponent<Level>();
        level->length = 20;
        level->isBonus = bonus;
        return object;
    });
}

struct Placed {
    std::string name;
    int row, lane;
};

class LevelGeneratorTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        generator = NewObject("LevelGenerator")->AddComponent<LevelGenerator>();
        generator->levelTemplate = MakeShell(false);
        generator->bonusTemplate = MakeShell(true);
        generator->cuts = {MakeStage("C")};
        generator->swords = {MakeStage("S")};
        generator->obstacles = {MakeStage("O")};
    }
    // No bonus levels and no extra obstacle rows, so a test sees only what its template asks for.
    void NoExtraObstacles() {
        generator->bonusEach = 1000;
        Config::data().obstacleChanceMin = 1000;
        Config::data().obstacleChanceMax = 1000;
    }
    std::vector<Placed> Generate(int index, const std::string& text) {
        generator->templates = {text};
        Level* level = generator->Generate(index);
        std::vector<Placed> out;
        for (Stage* stage : level->stages) {
            Vector3 p = stage->transform()->position();
            out.push_back({stage->gameObject()->name, static_cast<int>((p.z - 20) / 10),
                           static_cast<int>(std::lround(p.x / Level::laneWidth))});
        }
        DestroyImmediate(level->gameObject());
        return out;
    }
    LevelGenerator* generator = nullptr;
};
}  // namespace

TEST_F(LevelGeneratorTest, EmptyTemplateGivesTheBareLevel) {
    generator->templates = {""};
    Level* level = generator->Generate(7);
    EXPECT_TRUE(level->stages.empty());
    EXPECT_EQ(level->length, 20);
    EXPECT_EQ(level->transform()->childCount(), 0);
}

TEST_F(LevelGeneratorTest, EveryTemplateCharacterIsARowOfTen) {
    NoExtraObstacles();
    generator->templates = {"S-xC"};
    Level* level = generator->Generate(2);
    EXPECT_EQ(level->length, 60);
    ASSERT_EQ(level->stages.size(), 2u);
    EXPECT_EQ(level->stages[0]->transform()->position().z, 20);
    EXPECT_EQ(level->stages[1]->transform()->position().z, 50);
}

// Lanes stay within one of the centre until three sword stages have spread the level out.
TEST_F(LevelGeneratorTest, SpreadCountOfThreeOpensTheOuterLanes) {
    NoExtraObstacles();
    struct Case {
        std::string text;
        bool outerLanes;
    };
    for (const Case& c : {Case{"SSC", false}, Case{"SSSC", true}}) {
        int widest = 0;
        for (int index = 0; index < 60; ++index)
            for (const Placed& p : Generate(index, c.text)) {
                int last = static_cast<int>(c.text.size()) - 1;
                if (p.row < last) {
                    EXPECT_LE(std::abs(p.lane), 1) << c.text << " " << index;
                }
                if (p.row == last && p.name == "C") widest = std::max(widest, std::abs(p.lane));
            }
        EXPECT_EQ(widest, c.outerLanes ? 2 : 1) << c.text;
    }
}

// A centre-only stage drawn for an outer lane ends in the middle, and because the lane is then 0
// no extra cut stage joins it on the inner lane.
TEST_F(LevelGeneratorTest, CentreOnlyStageTakesTheMiddleAndNoExtraCut) {
    NoExtraObstacles();
    for (bool onlyCenter : {false, true}) {
        generator->swords = {MakeStage("S", onlyCenter)};
        int outer = 0, extraCuts = 0;
        for (int index = 0; index < 60; ++index)
            for (const Placed& p : Generate(index, "SSSS")) {
                if (p.name == "S" && std::abs(p.lane) == 2) ++outer;
                if (p.name == "S" && onlyCenter) {
                    EXPECT_EQ(p.lane, 0);
                }
                if (p.name == "C") {
                    ++extraCuts;
                    EXPECT_EQ(std::abs(p.lane), 1);
                }
            }
        EXPECT_EQ(outer > 0, !onlyCenter);
        EXPECT_EQ(extraCuts > 0, !onlyCenter);
    }
}

TEST_F(LevelGeneratorTest, EveryFifthLevelIsABonusWithCutsForObstacles) {
    Config::data().obstacleChanceMin = -1000;  // every ordinary row would get an extra obstacle
    Config::data().obstacleChanceMax = -999;
    for (int index : {3, 4, 5, 9, 14}) {
        generator->templates = {"OOOO"};
        Level* level = generator->Generate(index);
        bool bonus = (index + 1) % 5 == 0;
        EXPECT_EQ(level->isBonus, bonus) << index;
        int obstacles = 0;
        for (Stage* stage : level->stages) obstacles += stage->gameObject()->name == "O";
        if (bonus)
            EXPECT_EQ(obstacles, 0) << index;
        else
            EXPECT_EQ(obstacles, 8) << index;  // the four of the text and one extra per row
        DestroyImmediate(level->gameObject());
    }
}

// With the default tuning the extra obstacle is certain from index 100: one per row, beside the
// middle lane.
TEST_F(LevelGeneratorTest, ExtraObstaclesBecomeCertainAtIndexOneHundred) {
    std::vector<Placed> placed = Generate(100, "-----");
    ASSERT_EQ(placed.size(), 5u);
    for (size_t row = 0; row < placed.size(); ++row) {
        EXPECT_EQ(placed[row].name, "O");
        EXPECT_EQ(placed[row].row, static_cast<int>(row));
        EXPECT_EQ(std::abs(placed[row].lane), 1);
    }
}

// The extra obstacle goes beside the middle lane; a centre-only one is left out of a row whose
// middle lane is already taken, so it never stands on top of that stage. It still makes its
// draws: every other stage comes out as it would, and so does the next value drawn.
TEST_F(LevelGeneratorTest, CentreOnlyExtraObstacleStaysOutOfATakenMiddleLane) {
    generator->bonusEach = 1000;
    Config::data().obstacleChanceMin = -1000;  // an extra obstacle for every row
    Config::data().obstacleChanceMax = -999;
    generator->swords = {MakeStage("S", true)};
    auto run = [&](bool extraOnlyCenter, int index, float& next) {
        generator->obstacles = {MakeStage("O"), MakeStage("X", extraOnlyCenter)};
        std::vector<Placed> placed = Generate(index, "S-CC");
        next = Random::value();
        return placed;
    };
    int kept = 0, left = 0;
    for (int index = 0; index < 40; ++index) {
        SCOPED_TRACE(index);
        float next = 0, nextAsLane = 0;
        std::vector<Placed> placed = run(true, index, next);
        std::vector<Placed> asLane = run(false, index, nextAsLane);
        EXPECT_EQ(next, nextAsLane);
        // Drawn the same: the centre-only extra is the lane one moved to the middle, or gone.
        std::vector<Placed> expected;
        for (const Placed& p : asLane) {
            if (p.name != "X") {
                expected.push_back(p);
                continue;
            }
            bool taken = false;
            for (const Placed& q : asLane) taken = taken || (q.row == p.row && q.lane == 0);
            if (taken) {
                ++left;
            } else {
                expected.push_back({"X", p.row, 0});
                ++kept;
            }
        }
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].name, expected[i].name) << i;
            EXPECT_EQ(placed[i].row, expected[i].row) << i;
            EXPECT_EQ(placed[i].lane, expected[i].lane) << i;
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(left, 0);
}

// Add draws the stage, lets the new stage draw what it draws when created (gates do), and only
// then draws the box type, so gate values and box types both follow from the seed.
TEST_F(LevelGeneratorTest, AddDrawsStageThenItsOwnValuesThenBoxType) {
    std::vector<float> drawnInside;
    auto drawing = [&](const std::string& name) {
        return Template(name, [&drawnInside, name](Transform* parent) {
            drawnInside.push_back(Random::value());
            GameObject* object = NewObject(name, parent);
            object->AddComponent<Stage>();
            return object;
        });
    };
    std::vector<Template> list = {drawing("a"), drawing("b"), drawing("c")};
    Level* level = MakeShell(false).Instantiate<Level>();
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        int expectedIndex = Random::Range(0, 3);
        float expectedInside = Random::value();
        BoxType expectedType = Random::value() < 0.3f ? BoxType::Carve : BoxType::Cut;

        Random::InitState(seed);
        drawnInside.clear();
        Stage* stage = generator->Add(list, level, -2);
        EXPECT_EQ(stage->gameObject()->name, list[static_cast<size_t>(expectedIndex)].name());
        ASSERT_EQ(drawnInside.size(), 1u);
        EXPECT_EQ(drawnInside[0], expectedInside);
        EXPECT_EQ(stage->boxType, expectedType) << seed;
        EXPECT_EQ(stage->transform()->position(), Vector3(-3, 0, 20));
        EXPECT_EQ(level->stages.back(), stage);
    }
}

TEST_F(LevelGeneratorTest, MissingListOrShellIsReportedNotFatal) {
    LogCapture log;
    generator->obstacles.clear();
    generator->templates = {"OC"};
    Level* level = generator->Generate(3);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stage list is empty"));
    EXPECT_EQ(level->length, 40);

    generator->levelTemplate = Template();
    EXPECT_EQ(generator->Generate(3), nullptr);
}
