/*
 * Feeds malformed stage, level, template, settings and road piece texts to the content loaders,
 * and checks that faults are logged with file and line while the usable remainder is still
 * returned. The earlier tests parse in memory through ContentFile::FromText, with a LogCapture
 * created before the loader runs so that it holds what the loader reports. A road piece differs
 * from stages and levels, because one fault refuses the whole piece. The last test takes the
 * complete path, from a damaged copy of the assets through BuildLevelContent to a generated level
 * laid on its road.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TempFolder.h"
#include "LevelFixture.h"
#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "content/LevelFiles.h"
#include "content/LevelSettings.h"
#include "content/RoadPieces.h"
#include "content/Spawn.h"
#include "content/StageContent.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/Road.h"
#include "level/RoadGenerator.h"
#include "level/Theme.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {
class ContentErrorsTest : public LevelFixture {
protected:
    // Makes 'thing' placeable, so the stage texts need no real item. The Has check keeps a later
    // SetUp from adding the entry twice, and the existing entries are handed back with the new one
    // so that real kinds such as 'box' stay available to the assets test.
    void SetUp() override {
        LevelFixture::SetUp();
        if (!Spawn::Has("thing")) {
            std::vector<SpawnEntry> entries = Spawn::Entries();
            entries.push_back({"thing", [](Transform* parent, const SpawnParams&) {
                                   return NewObject("thing", parent);
                               }});
            Spawn::Use(std::move(entries));
        }
    }
};
}  // namespace

// Each bad line is named by file and line, and only its entry is left out.
TEST_F(ContentErrorsTest, BadStagesAreReportedAndLeftOut) {
    // The message is only a fragment to be found in the log, so the wording after it may change
    // freely. childrenOfFirst is compared only when stagesKept is above 0.
    struct Case {
        const char* text;
        const char* message;
        size_t stagesKept, childrenOfFirst;
    };
    // What is dropped depends on the fault. An unknown kind loses its whole stage, and a bad child
    // loses only itself: of z 5, 10 and 0.5 in the second case, one child stays. When the only
    // child is bad, as with 'zero', no stage is left. A missing 'end' is reported at the line that
    // opened the stage, yet both stages are kept.
    const Case cases[] = {
        {"stage cuts a\nthing 0 0 5\nend\nstage boxes b\nthing 0 0 5\nend\n",
         "stages.txt:4: unknown stage kind 'boxes'", 1, 1},
        {"stage cuts a\nthing 0 0 5\nthing 0 0 10\nthing 0 0 0.5\nend\n",
         "stages.txt:3: 'thing' at z 10 is outside its row", 1, 1},
        {"stage cuts a\nthing 0 0 5\nthing 0 0 0.5\nend\n", "stages.txt:3: 'thing' at z 0.5", 1, 1},
        {"stage swords a center\nthing 0 0 5\nwidget 0 0 5\nend\n",
         "stages.txt:3: nothing can be placed as 'widget'", 1, 1},
        {"stage obstacles a\nthing 0 0 5\nthing 6 0 5\nend\n",
         "stages.txt:3: 'thing' at x 6 is off", 1, 1},
        {"stage cuts a\nthing 0 zero 5\nend\n",
         "stages.txt:2: y must be a number from -100 to 100, not 'zero'", 0, 0},
        {"stage cuts a\nthing 0 0 5\nstage cuts b\nthing 0 0 5\nend\n",
         "stages.txt:1: stage 'cuts/a' has no 'end'", 2, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ContentFile file = ContentFile::FromText("stages.txt", c.text);
        std::vector<StageData> stages = LoadStages(file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text;
        EXPECT_GT(file.errors(), 0);
        // A wrong count ends the test here, before stages[0] could be read from a list shorter
        // than expected.
        ASSERT_EQ(stages.size(), c.stagesKept) << c.text;
        if (c.stagesKept > 0) {
            EXPECT_EQ(stages[0].children.size(), c.childrenOfFirst) << c.text;
        }
    }
}

TEST_F(ContentErrorsTest, RoadPieceMustKeepTheSpacingAndTurnAQuarter) {
    // Two samples one unit apart, then an end one unit past the last, give the length of 2; kind 1
    // also needs the end to head 90 degrees. The cases below break one of these rules at a time.
    const char* good = "piece right\nkind 1\nlength 2\nsample 0 0 0\nsample 0 0 1\nend 0 0 2 90\n";
    EXPECT_TRUE(LoadRoadPiece(ContentFile::FromText("right.road", good)).has_value());
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"piece forward\nkind 0\nlength 3\nsample 0 0 0\nsample 0 0 1\nsample 0 0 2.5\nend 0 0 3.5 "
         "0\n",
         "forward.road:6: samples are 1.5"},
        {"piece forward\nkind 0\nlength 2\nsample 0 0 0\nsample 0 0 1\nend 0 0 2.2 0\n",
         "forward.road:6: the end is 1.2"},
        {"piece right\nkind 1\nlength 2\nsample 0 0 0\nsample 0 0 1\nend 0 0 2 0\n",
         "forward.road:6: a piece of kind 1 must end heading 90"},
        {"piece forward\nkind 0\nlength 2\nsample 0 0 1\nsample 0 0 2\nend 0 0 3 0\n",
         "forward.road:4: the first sample must be at 0 0 0"},
        {"piece forward\nkind 0\nlength 5\nsample 0 0 0\nsample 0 0 1\nend 0 0 2 0\n",
         "forward.road:1: the length must equal"},
        {"piece sideways\nlength 1\nsample 0 0 0\nend 0 0 1 0\n", "forward.road:1: the piece must"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(LoadRoadPiece(ContentFile::FromText("forward.road", c.text)).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text;
    }
}

TEST_F(ContentErrorsTest, LevelRowsNameKnownStages) {
    // Rows can name only stages already in the set, so 'cuts/a' is added before LoadLevels runs
    // and 'cuts/b' is left unknown on purpose.
    StageSet stages;
    AddStage(stages, StageData{"cuts", "cuts/a", false, {{"thing", {}}}});
    LevelFiles out;
    LogCapture log;
    ContentFile file = ContentFile::FromText(
        "levels.txt",
        "level one length=10\nrow cuts/a@1 cuts/b\nrow cuts/a@3 cuts/a:chop\nrow -\nend\n"
        "shell bonus length=5\nbonusEach 0\n");
    LoadLevels(file, stages, out);
    EXPECT_TRUE(log.Contains("levels.txt:2: no stage is called 'cuts/b'"));
    EXPECT_TRUE(log.Contains("levels.txt:3: lane must be -2 to 2"));
    EXPECT_TRUE(log.Contains("levels.txt:3: box type 'chop'"));
    EXPECT_TRUE(log.Contains("levels.txt:6: the bonus shell must be marked 'bonus'"));
    EXPECT_TRUE(log.Contains("levels.txt:7: bonusEach must be"));
    // The refused 0 leaves the value that LevelFiles started with.
    EXPECT_EQ(out.bonusEach, 5);
    ASSERT_EQ(out.levels.size(), 1u);
    // A row survives even when its entries are refused, so the rows after it keep their distance
    // along the level. Row 0 keeps cuts/a@1, row 1 loses both entries, and the '-' row still
    // counts.
    ASSERT_EQ(out.levels[0].rows.size(), 3u);
    EXPECT_EQ(out.levels[0].rows[0].size(), 1u);
    EXPECT_TRUE(out.levels[0].rows[1].empty());
}

// Every number an authored file gives has a range; a value past it names the file, the line and
// the range, and only its entry is left out.
TEST_F(ContentErrorsTest, NumbersOutsideTheirRangeAreRefused) {
    StageSet stages;
    AddStage(stages, StageData{"cuts", "cuts/a", false, {{"thing", {}}}});
    std::string rows;
    for (int i = 0; i < 99; ++i) rows += "row cuts/a\n";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"level big length=1e7\nend\n", "levels.txt:1: length must be a number from 0 to 1000"},
        {"shell level length=-1\n", "levels.txt:1: length must be a number from 0 to 1000"},
        {"bonusEach 99999999999\n", "levels.txt:1: bonusEach must be a whole number from 1"},
        {"level long length=20\n" + rows + "end\n",
         "levels.txt:100: level 'long' would be longer than 1000 units"},
        {std::string(51, 'C') + "\n", "levels.txt:1: a template has at most 50 letters"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        LevelFiles out;
        ContentFile file = ContentFile::FromText("levels.txt", c.text);
        LoadLevels(file, stages, out);
        // Only the text of 51 letters starts with 'C', so it alone also goes through the template
        // loader, which is the one expected to report it.
        if (c.text[0] == 'C') LoadTemplates(file, out);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text.substr(0, 40);
        for (const LevelData& level : out.levels)
            EXPECT_LE(level.length + float(level.rows.size()) * Level::rowLength, 1000.0f);
        EXPECT_TRUE(out.templates.empty());
    }
    // Each stage has a single child, so refusing that child must leave the returned list empty.
    const Case stageCases[] = {
        {"stage cuts a\nthing 0 0 5 value=1000000000\nend\n", "value must be a whole number"},
        {"stage cuts a\nthing 0 0 5 yaw=1e30\nend\n", "yaw must be a number from -360 to 360"},
        {"stage cuts a\nthing 0 0 5 time=0\nend\n", "time must be a number from 0.1 to 60"},
        {"stage cuts a\nthing 0 1e9 5\nend\n", "stages.txt:2: y must be a number"},
    };
    for (const Case& c : stageCases) {
        LogCapture log;
        EXPECT_TRUE(LoadStages(ContentFile::FromText("stages.txt", c.text)).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text;
    }
    LogCapture log;
    // The settings are written into a live component, so one has to exist before the loader is
    // called.
    RoadGenerator* road = NewObject("road")->AddComponent<RoadGenerator>();
    LoadRoadSettings(ContentFile::FromText("generator.txt",
                                           "straightLevels -1\nheight 99999999999\n"
                                           "upDownDisabled 2\n"),
                     *road);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "generator.txt:1: straightLevels must be"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "generator.txt:2: height must be"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "generator.txt:3: upDownDisabled must be"));
    // A heading of 0 suits kind 0 and the only sample is at the origin, which leaves the far-off
    // end as the reason for refusal.
    EXPECT_FALSE(LoadRoadPiece(ContentFile::FromText(
        "forward.road", "piece forward\nkind 0\nlength 1\nsample 0 0 0\nend 0 0 1e30 0\n")));
}

// A broken copy of the assets: the game still builds its levels, with a built-in piece in place
// of the bad one and without the bad palette.
TEST_F(ContentErrorsTest, BrokenAssetsStillBuildPlayableLevels) {
    TempFolder folder;
    std::filesystem::copy(DefaultAssetsDir(), folder.path(),
                          std::filesystem::copy_options::recursive);
    {
        // Both gaps are about 0.71, from 0 0 0 to 0.5 0 0.5 and on to 1 0 1, so this one file
        // accounts for two errors. Each temporary stream closes at the end of its statement, so
        // the files are complete before the content is built.
        std::ofstream(folder.path() + "/roads/right.road")
            << "piece right\nkind 1\nlength 2\nsample 0 0 0\nsample 0.5 0 0.5\nend 1 0 1 90\n";
        std::ofstream(folder.path() + "/palettes.txt", std::ios::app) << "palette odd 12 34\n";
        std::ofstream(folder.path() + "/stages/extra.txt")
            << "stage props p\nbox 0 0 5\nend\nstage cuts far\nbox 0 0 12\nbox 0 0 3\nend\n";
    }
    LogCapture log;
    LevelContent content = BuildLevelContent(folder.path());
    // Two errors come from the road piece, one from the palette and two from extra.txt: the
    // unknown kind and the box at z 12.
    EXPECT_EQ(content.errors, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "right.road:5: samples are"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "right.road:6: the end is"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "palettes.txt:15: a palette is"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "extra.txt:1: unknown stage kind 'props'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "extra.txt:5: 'box' at z 12 is outside its row"));
    EXPECT_GE(content.theme->palettes.size(), 8u);

    RoadGenerator& road = *content.roadGenerator;
    // The fixed template brings a quarter turn into the road, which the checks on roads[2] and on
    // the final x rely on.
    road.roadTemplate = "0102";
    // The level comes first because its length decides how much road is generated, and SetPath
    // comes last because it needs the finished path.
    Level* level = content.levelGenerator->Generate(6);
    road.Generate(6, level->length);
    level->SetPath(road.path);
    const Path& path = *road.path;
    for (size_t i = 1; i < path.size(); ++i)
        ASSERT_NEAR(Vector3::Distance(path[i - 1], path[i]), 1.0f, 2e-3f) << i;
    // The refused file had two samples, so a count of 12 cannot have come from it.
    EXPECT_EQ(road.roads[2]->pathCount, 12);  // the built-in quarter turn
    EXPECT_GT(path.back().x, 7.0f);
}
