#pragma once
#include <vector>

#include "core/Path.h"
#include "platform/scene/Behaviour.h"

class Finish;
class Stage;

// One level: stages laid in rows 10 units apart along the level's own +z, in five lanes 1.5 units
// apart, then bent onto the road by SetPath. The finish and the stages are the level's children.
class Level : public Behaviour {
public:
    SABRE_COMPONENT(Level, Behaviour);
    static constexpr float rowLength = 10.0f;
    static constexpr float laneWidth = 1.5f;
    // Factor blocks of a bonus level's finish.
    static constexpr int bonusFactors = 201;

    Finish* finish = nullptr;
    std::vector<Stage*> stages;
    // The run-up before the first row as authored, plus 10 for every template character.
    float length = 0.0f;
    PathRef path;
    bool isBonus = false;

    // Moves every direct child of every stage onto the path (same lane offset and distance, on
    // the road surface, facing along it), puts the finish at the path's end and sizes its row.
    void SetPath(PathRef path);
};
