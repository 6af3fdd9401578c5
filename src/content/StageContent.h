#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/Spawn.h"
#include "platform/scene/Template.h"

class ContentFile;

// One stage as authored: a kind (the generator list it joins), a name, the centre-only flag
// and the objects it places, each at a z of at least 1 and below 10 within its row.
struct StageData {
    std::string kind;  // cuts, swords, obstacles; lessons for hand-made levels only
    std::string name;  // "<kind>/<name>", the stage object's name and how levels refer to it
    bool onlyCenter = false;
    struct Child {
        std::string spawn;
        SpawnParams params;
    };
    std::vector<Child> children;
};

// Reads the stages of one file:
//   stage cuts wall5 [center]
//   box -3 0 5
//   moveshield 0 0 5 type=spin time=2
//   end
// An unknown kind drops the stage, an unknown spawn name or a child outside the row drops the
// child; each is reported with file and line.
std::vector<StageData> LoadStages(const ContentFile& file);

Template MakeStageTemplate(const StageData& stage);

// Stage templates by kind, each list in file and line order, and by full name.
struct StageSet {
    std::vector<Template> cuts, swords, obstacles;
    std::map<std::string, Template> byName;
};
void AddStage(StageSet& set, const StageData& stage);
