#pragma once
#include <string>
#include <vector>

#include "core/FinishType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class Level;
class Stage;

// Builds the levels past the authored ones from short text templates, one character per row:
// S a stage from `swords`, O one from `obstacles` (from `cuts` on a bonus level), C one from
// `cuts`, anything else an empty row. Seeded with the level index, so a level always comes out
// the same.
class LevelGenerator : public Behaviour {
public:
    SABRE_COMPONENT(LevelGenerator, Behaviour);
    Template levelTemplate;
    Template bonusTemplate;
    std::vector<Template> cuts;
    std::vector<Template> swords;
    std::vector<Template> obstacles;
    std::vector<std::string> templates;
    int bonusEach = 5;
    // Finish types of the ordinary levels, taken in turn by level index; empty: the template's.
    std::vector<FinishType> finishes;

    Level* Generate(int index);
    // Places one stage drawn from `stageTemplates` in lane `row` at the level's current length.
    Stage* Add(const std::vector<Template>& stageTemplates, Level* level, int row);

    // The lane of the stage being placed, -2 to 2.
    int row() const { return row_; }

private:
    int row_ = 0;
};
