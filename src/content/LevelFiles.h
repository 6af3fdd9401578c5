#pragma once
#include <string>
#include <vector>

#include "core/BoxType.h"
#include "core/FinishType.h"
#include "platform/scene/Template.h"

class ContentFile;
class LevelGenerator;
struct StageSet;

// The longest level, run-up and rows together, in world units (the runner covers 6 a second):
// the road and its meshes are laid for every unit of it.
constexpr float kMaxLevelLength = 1000.0f;

// A level object as authored: its run-up length, finish type and bonus flag, and for hand-made
// levels the rows of stages (each row 10 units, any number of stages side by side).
struct LevelData {
    std::string name;
    float length = 20.0f;
    std::string finish = "slice";  // slice, throw, build
    bool isBonus = false;
    struct Entry {
        Template stage;
        int lane = 0;
        BoxType boxType = BoxType::Cut;
    };
    std::vector<std::vector<Entry>> rows;
};

// What the level files hold.
struct LevelFiles {
    int bonusEach = 5;
    bool hasShell = false, hasBonusShell = false;
    LevelData shell, bonusShell;         // the generated levels' templates
    std::vector<LevelData> levels;       // hand-made first levels, in order
    std::vector<LevelData> adLevels;     // creative mode
    std::vector<std::string> templates;  // the generator's template texts
    std::vector<FinishType> finishes;    // the generated ordinary levels' finishes, in turn
};

// Settings and level objects:
//   bonusEach 5
//   finishes slice throw slice build             (generated ordinary levels, by index in turn)
//   shell level length=20 finish=slice
//   shell bonus length=20 finish=throw bonus
//   level first-run length=20 finish=slice      (or adlevel ...)
//   row cuts/center-line@0 swords/door:carve    (STAGE[@LANE][:cut|:carve] ..., or '-')
//   end
void LoadLevels(const ContentFile& file, const StageSet& stages, LevelFiles& out);
// One template text per line (S, O, C; anything else is an empty row).
void LoadTemplates(const ContentFile& file, LevelFiles& out);

Template MakeLevelTemplate(const LevelData& level);
// Gives the generator the stage lists and what the level files say of generated levels; the
// shells' templates are the caller's to set.
void FillGenerator(LevelGenerator& generator, const StageSet& stages, const LevelFiles& levels);
