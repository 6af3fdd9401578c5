#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "content/LevelContent.h"
#include "content/RoadPieces.h"
#include "level/Level.h"
#include "level/Road.h"
#include "level/RoadGenerator.h"
#include "platform/scene/Scene.h"

namespace {
class RoadGeneratorTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ThemeMaterials materials;
        materials.road = MakeMaterial("road", Color::white());
        materials.path = MakeMaterial("path", Color::white());
        road = NewObject("RoadGenerator")->AddComponent<RoadGenerator>();
        // The order matters: a slot's position is the kind number used in kinds and in
        // roadTemplate, so 0 is forward, 1 right, 2 left, 3 up and 4 down.
        Template* slots[] = {&road->forward, &road->right, &road->left, &road->up, &road->down};
        for (int kind = 0; kind < 5; ++kind)
            *slots[kind] = MakeRoadTemplate(DefaultRoadPiece(kind), materials);
    }
    // The heading after each piece, replayed from the kinds laid.
    static std::vector<int> Headings(const std::vector<int>& kinds) {
        // Headings count quarter turns and are not wrapped, so {0, 1, 0, 1, 0} gives 0, 1, 1, 2,
        // 2. Up and down pieces leave the heading alone.
        std::vector<int> out;
        int heading = 0;
        for (int kind : kinds) {
            heading += kind == 1 ? 1 : kind == 2 ? -1 : 0;
            out.push_back(heading);
        }
        return out;
    }
    RoadGenerator* road = nullptr;
};
}  // namespace

TEST_F(RoadGeneratorTest, FirstLevelsAreStraightAndTheSameIndexGivesTheSameRoad) {
    road->height = 1;
    for (int level : {0, 1}) {
        road->Generate(level, 300);
        for (int kind : road->kinds) EXPECT_EQ(kind, 0) << level;
    }
    road->Generate(9, 300);
    std::vector<int> kinds = road->kinds;
    Path path = *road->path;
    // Another level is built in between, so the match shows that the road follows from the index
    // and not from what was generated before.
    road->Generate(10, 300);
    road->Generate(9, 300);
    EXPECT_EQ(road->kinds, kinds);
    EXPECT_EQ(*road->path, path);
    // At least one piece is not straight; otherwise the comparison above would hold for a plain
    // straight road too.
    EXPECT_NE(std::count(kinds.begin(), kinds.end(), 0), static_cast<long>(kinds.size()));
}

TEST_F(RoadGeneratorTest, ShortLevelGetsTheFirstPieceAndTheExtraPoint) {
    road->Generate(5, 3);
    ASSERT_EQ(road->roads.size(), 1u);
    // One piece of length 10 gives points 0 to 9, and the extra point closes the road at 10.
    ASSERT_EQ(road->path->size(), 11u);
    EXPECT_EQ(road->path->back(), Vector3(0, 0, 10));
}

TEST_F(RoadGeneratorTest, FixedTemplateIgnoresLengthAndTurnsRoundToHeadBack) {
    road->roadTemplate = "1010";
    road->Generate(30, 5000);
    // A straight piece is put in front of the four from the text, and the two rights add up to
    // direction 2, half a turn.
    EXPECT_EQ(road->kinds, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(road->direction, 2);
    const Path& path = *road->path;
    Vector3 lastLeg = path[path.size() - 1] - path[path.size() - 2];
    EXPECT_NEAR(lastLeg.z, -1, 1e-3f);  // back along -z
    road->roadTemplate = "2x3";
    road->Generate(30, 5000);
    // The character x counts as a straight piece, and the single left turn leaves direction -1.
    EXPECT_EQ(road->kinds, (std::vector<int>{0, 2, 0, 3}));
    EXPECT_EQ(road->direction, -1);
}

// Over many long random roads: never two turns of a side in a row, never a right while heading
// back after right-straight-right (nor a left the other way), no fall without height, and the
// last stretch straight.
TEST_F(RoadGeneratorTest, RandomWalkKeepsItsRules) {
    struct Case {
        int height;
        bool upDownDisabled;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
        road->height = c.height;
        road->upDownDisabled = c.upDownDisabled;
        std::vector<int> seen(5, 0);
        int refusedThirdRight = 0;
        for (int level = 2; level < 120; ++level) {
            road->Generate(level, 400);
            const std::vector<int>& kinds = road->kinds;
            std::vector<int> headings = Headings(kinds);
            float covered = 0;
            for (size_t i = 0; i < kinds.size(); ++i) {
                ++seen[static_cast<size_t>(kinds[i])];
                if (i > 0) {
                    int heading = headings[i - 1];
                    if (kinds[i] != 0) {
                        EXPECT_NE(kinds[i], kinds[i - 1]) << level;
                    }
                    if (heading == 2) {
                        EXPECT_NE(kinds[i], 1) << level;
                        ++refusedThirdRight;
                    }
                    if (heading == -2) {
                        EXPECT_NE(kinds[i], 2) << level;
                    }
                    if (400 - covered < 20) {
                        EXPECT_EQ(kinds[i], 0) << level;
                    }
                }
                covered += road->roads[i]->length;
                EXPECT_LE(std::abs(headings[i]), 2);
            }
            EXPECT_EQ(road->direction, headings.back());
        }
        EXPECT_GT(refusedThirdRight, 0);  // the back heading did come up
        EXPECT_GT(seen[1] * seen[2], 0);
        EXPECT_EQ(seen[3] > 0, !c.upDownDisabled);
        EXPECT_EQ(seen[4] > 0, c.height >= 1 && !c.upDownDisabled);
    }
}

TEST_F(RoadGeneratorTest, RebuildingReplacesThePiecesAndKeepsThePathList) {
    // Holding the reference from before the first build lets the test see that later builds fill
    // this list instead of swapping in a new one.
    PathRef list = road->path;
    road->Generate(12, 200);
    road->Generate(13, 120);
    EXPECT_EQ(road->path, list);
    app.Step(1 / 60.f);  // the old pieces go at the end of the frame
    EXPECT_EQ(Scene::current()->FindObjectsOfType<Road>().size(), road->roads.size());
    // Neighbouring points stay one unit apart across the joints between pieces too, which also
    // shows that no points of the first road are left in the list.
    for (size_t i = 1; i < road->path->size(); ++i)
        ASSERT_NEAR(Vector3::Distance((*list)[i - 1], (*list)[i]), 1.0f, 2e-3f) << i;
}

// The walk may wind back towards its start (a few levels in a thousand did, some with the finish
// on the first stretch); a piece that would bring the road over an earlier stretch is drawn again.
TEST_F(RoadGeneratorTest, TheRoadNeverComesBackOverItself) {
    road->height = 1;
    const float lane = Level::laneWidth;
    // The game's level lengths, and long roads, which wind back far more often.
    const struct {
        float length;
        int levels;
    } rows[] = {{120, 3000}, {400, 400}};
    for (const auto& row : rows) {
        for (int level = 2; level < 2 + row.levels; ++level) {
            road->Generate(level, row.length);
            const Path& p = *road->path;
            // Points up to 3 units apart along the road are its own bend, not a return.
            for (size_t i = 4; i < p.size(); ++i)
                for (size_t j = 0; j + 3 < i; ++j) {
                    float dx = p[i].x - p[j].x, dz = p[i].z - p[j].z;
                    ASSERT_GE(dx * dx + dz * dz, lane * lane)
                        << "level " << level << " length " << row.length << ": point " << i
                        << " is over point " << j;
                }
            app.Step(1 / 60.f);  // the replaced pieces go
        }
    }
}
