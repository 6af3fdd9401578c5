#include "level/LevelGenerator.h"

#include <cstdlib>

#include "core/Config.h"
#include "level/Level.h"
#include "level/LevelWalk.h"
#include "level/Stage.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "runner/Finish.h"

Level* LevelGenerator::Generate(int index) {
    Random::InitState(index);
    int each = bonusEach;
    if (each < 1) {
        Log::Warning("LevelGenerator: bonusEach " + std::to_string(bonusEach) + " taken as 1");
        each = 1;
    }
    const Template& shell = (int64_t(index) + 1) % each == 0 ? bonusTemplate : levelTemplate;
    Level* level = shell.Instantiate<Level>(nullptr);
    if (!level) {
        Log::Error("LevelGenerator: template '" + shell.name() + "' makes no level");
        return nullptr;
    }
    if (!level->isBonus && level->finish && !finishes.empty()) {
        const int count = static_cast<int>(finishes.size());
        level->finish->type = finishes[static_cast<size_t>((index % count + count) % count)];
    }
    if (templates.empty()) {
        Log::Warning("LevelGenerator: no level templates, the level has no stages");
        return level;
    }
    const std::string& text = templates[Random::Range(0, static_cast<int>(templates.size()))];
    if (text.empty()) return level;

    const bool bonus = level->isBonus;
    int spread = bonus ? 2 : 0;
    for (char c : text) {
        row_ = spread < 3 ? Random::Range(-1, 2) : Random::Range(-2, 3);
        // Whether a stage of this row already stands in the middle lane.
        bool centreTaken = false;
        auto place = [&](const std::vector<Template>& list, int lane) {
            Stage* stage = Add(list, level, lane);
            if (stage && (stage->onlyCenter || lane == 0)) centreTaken = true;
        };
        if (c == 'S') {
            place(swords, row_);
            ++spread;
        } else if (c == 'O') {
            if (bonus) {
                place(cuts, row_);
            } else {
                place(obstacles, row_);
                if (row_ == 0) --spread;
            }
        } else if (c == 'C') {
            place(cuts, row_);
        }
        // A stage on an outer lane may get a cut stage beside it on the inner one...
        if (std::abs(row_) == 2 && Random::value() < 0.5f) place(cuts, row_ > 0 ? 1 : -1);
        // ...and, once a bonus level has spread out, one on an inner lane one outside it.
        if (std::abs(row_) == 1 && spread >= 3 && bonus && Random::value() < 0.5f)
            place(cuts, row_ > 0 ? 2 : -2);
        if (!bonus) {
            const ConfigData& config = Config::data();
            if (Random::Range(config.obstacleChanceMin, config.obstacleChanceMax) < index) {
                Stage* extra = Add(obstacles, level, Random::value() > 0.5f ? 1 : -1);
                // The extra obstacle goes beside the row's stage; a centre-only one would stand
                // on top of whatever holds the middle lane, so it is left out. It has made its
                // draws all the same, and the rest of the level comes out as it would have.
                if (extra && extra->onlyCenter && centreTaken) {
                    level->stages.pop_back();
                    DestroyImmediate(extra->gameObject());
                }
            }
        }
        level->length += Level::rowLength;
    }
    // A draw can put a gate that takes more than the strongest blade can have in the runner's
    // way; such a gate gives instead.
    int powerMax = Config::data().powerMax;
    LevelWalk::Repair(*level, powerMax);
    if (!LevelWalk::Walk(*level, powerMax).passable)
        Log::Warning("LevelGenerator: level " + std::to_string(index + 1) +
                     " has more obstacles in the runner's way than the power can break");
    return level;
}

Stage* LevelGenerator::Add(const std::vector<Template>& stageTemplates, Level* level, int row) {
    if (!level) return nullptr;
    if (stageTemplates.empty()) {
        Log::Error("LevelGenerator: a stage list is empty, the row stays without it");
        return nullptr;
    }
    const Template& chosen =
        stageTemplates[Random::Range(0, static_cast<int>(stageTemplates.size()))];
    GameObject* object = chosen.Instantiate(level->transform());
    Stage* stage = object ? object->GetComponent<Stage>() : nullptr;
    if (!stage) {
        Log::Error("LevelGenerator: template '" + chosen.name() + "' makes no stage");
        if (object) DestroyImmediate(object);
        return nullptr;
    }
    if (stage->onlyCenter) row = row_ = 0;
    stage->transform()->setPosition(
        {static_cast<float>(row) * Level::laneWidth, 0.0f, level->length});
    stage->boxType = Random::value() < 0.3f ? BoxType::Carve : BoxType::Cut;
    level->stages.push_back(stage);
    return stage;
}
