/*
 * Turns a built level into JSON text. It walks from the level to its finish and stages, and from
 * each stage to its children. Members that depend on an optional part, such as the road, a path or
 * the finish, are left out when that part is absent, while pathCount and the stages array are
 * written regardless.
 */
#include "tools/sim/LevelDump.h"

#include <cmath>

#include "content/RoadPieces.h"
#include "content/Spawn.h"
#include "level/Level.h"
#include "level/RoadGenerator.h"
#include "level/Stage.h"
#include "platform/json/Json.h"
#include "platform/scene/GameObject.h"
#include "runner/Finish.h"

namespace {
// Millimetres are plenty, and they keep float noise out of comparisons between runs.
Json Point(Vector3 p) {
    Json out = Json::Array();
    // The value is widened to double before scaling, so 1.23456 becomes 1234.56, rounds to 1235
    // and is written as 1.235.
    for (int i = 0; i < 3; ++i) out.Push(Json(std::round(static_cast<double>(p[i]) * 1000) / 1000));
    return out;
}

const char* FinishName(FinishType type) {
    switch (type) {
        case FinishType::Throw:
            return "throw";
        case FinishType::Build:
            return "build";
        default:
            return "slice";
    }
}
}  // namespace

std::string DumpLevelJson(const Level& level, const RoadGenerator* road, int index) {
    Json out = Json::Object();
    out.Set("level", index);
    out.Set("name", level.gameObject()->name);
    out.Set("isBonus", level.isBonus);
    out.Set("length", Json::FromFloat(level.length));
    if (road) {
        Json kinds = Json::Array();
        // A kind outside 0 to 4 takes the name at index 0, which keeps the lookup inside the first
        // five names.
        for (int kind : road->kinds)
            kinds.Push(RoadPieceNames()[static_cast<size_t>(kind >= 0 && kind < 5 ? kind : 0)]);
        out.Set("roads", kinds);
    }
    // The level's own path wins; the road's is read only when the level has none, and with neither
    // the count is 0.
    const Path* path = level.path ? level.path.get() : road ? road->path.get() : nullptr;
    out.Set("pathCount", static_cast<long long>(path ? path->size() : 0));
    if (path && !path->empty()) {
        out.Set("pathFirst", Point(path->front()));
        out.Set("pathLast", Point(path->back()));
    }
    if (level.finish) {
        Json finish = Json::Object();
        finish.Set("type", FinishName(level.finish->type));
        finish.Set("factors", level.finish->factorsCount);
        finish.Set("position", Point(level.finish->transform()->position()));
        out.Set("finish", finish);
    }
    Json stages = Json::Array();
    for (const Stage* stage : level.stages) {
        // Skipped slots leave no gap, so an index in the output can be lower than the stage's
        // index in the level.
        if (!stage) continue;
        Json s = Json::Object();
        s.Set("name", stage->gameObject()->name);
        // Stages stay where they were laid; only their children are bent onto the road.
        s.Set("lane",
              static_cast<int>(std::lround(stage->transform()->position().x / Level::laneWidth)));
        s.Set("boxType", stage->boxType == BoxType::Carve ? "Carve" : "Cut");
        Json children = Json::Array();
        for (const Transform* child : stage->transform()->children()) {
            SpawnInfo info = Spawn::Describe(*child->gameObject());
            Json c = Json::Object();
            c.Set("kind", info.kind);
            c.Set("position", Point(child->position()));
            if (info.isGate) {
                c.Set("gate", info.isAdd ? "add" : "multiply");
                c.Set("value", info.value);
            }
            children.Push(c);
        }
        s.Set("children", children);
        stages.Push(s);
    }
    out.Set("stages", stages);
    return out.Dump();
}
