#include "level/RoadGenerator.h"

#include <string>

#include "level/Road.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"

namespace {
// Draws of one piece before the walk backs up, and refusals in all before it lays what it draws
// (a bound the shipped pieces never reach).
constexpr int kTriesPerPiece = 8;
constexpr int kMaxRefusals = 2000;
}  // namespace

void RoadGenerator::Generate(int level, float length) {
    Random::InitState(level);
    for (Road* road : roads)
        if (road) Destroy(road->gameObject());
    roads.clear();
    kinds.clear();
    path->clear();
    direction = 0;

    Road* first = forward.Instantiate<Road>(transform());
    if (!first) {
        Log::Error("RoadGenerator: the straight piece makes no road");
        return;
    }
    first->transform()->setLocalPosition(Vector3::zero());
    first->transform()->setLocalRotation(Quaternion::identity());
    roads.push_back(first);
    kinds.push_back(Straight);
    path->insert(path->end(), first->positions.begin(), first->positions.end());

    if (!roadTemplate.empty()) {
        for (char c : roadTemplate) AddRoad(c - '0');
    } else {
        float covered = first->length;
        int previous = Straight;
        // The walk as it stood before each piece it laid, to back up from a dead end.
        struct Step {
            size_t pathSize;
            int heading;
            int previous;
            float covered;
        };
        std::vector<Step> laid;
        int refusals = 0, refusedHere = 0, backups = 0;
        float furthest = covered;
        while (covered < length) {
            int kind = Straight;
            for (;;) {
                if (length - covered < 20.0f || level < straightLevels || Random::value() < 0.3f)
                    kind = Straight;
                else
                    kind = Random::Range(0, upDownDisabled ? 3 : 5);
                bool refused = (kind != Straight && kind == previous) ||
                               (kind == Down && height < 1) || (kind == Left && direction == -2) ||
                               (kind == Right && direction == 2);
                if (!refused) break;
            }
            Step before{path->size(), direction, previous, covered};
            Road* piece = AddRoad(kind);
            if (!piece || piece->length <= 0.0f) {
                // A missing or empty piece would never cover the length.
                Log::Error("RoadGenerator: piece of kind " + std::to_string(kind) +
                           " has no length, the road ends here");
                break;
            }
            // A piece that brings the road back over itself is drawn again; when no draw from
            // here keeps clear, the piece before goes as well.
            if (refusals < kMaxRefusals && !KeepsClear(before.pathSize)) {
                if (++refusals == kMaxRefusals)
                    Log::Warning("RoadGenerator: level " + std::to_string(level) +
                                 " finds no road that keeps clear of itself");
                RemoveLast(before.pathSize, before.heading);
                if (++refusedHere >= kTriesPerPiece) {
                    // Each dead end met again before the walk gets further backs up further.
                    for (int n = ++backups; n > 0 && !laid.empty(); --n) {
                        before = laid.back();
                        laid.pop_back();
                        RemoveLast(before.pathSize, before.heading);
                        previous = before.previous;
                        covered = before.covered;
                    }
                    refusedHere = 0;
                }
                continue;
            }
            laid.push_back(before);
            refusedHere = 0;
            previous = kind;
            covered += piece->length;
            if (covered > furthest) {
                furthest = covered;
                backups = 0;
            }
        }
    }

    // One point past the road's end, so the last leg has a direction at the very end too.
    Road* last = roads.back();
    if (last && last->pathCount > 0 && last->pathCount <= static_cast<int>(last->path.size())) {
        Transform* sample = last->path[last->pathCount - 1];
        path->push_back(sample->position() + sample->forward());
    }
}

bool RoadGenerator::KeepsClear(size_t first) const {
    if (!(clearance > 0.0f)) return true;
    const Path& p = *path;
    const float limit = clearance * clearance;
    // Samples are one unit apart, so an index difference is a distance along the road.
    const size_t behind = static_cast<size_t>(2.0f * clearance);
    auto clear = [&](Vector3 at, size_t index) {
        for (size_t j = 0; j + behind < index; ++j) {
            float dx = at.x - p[j].x, dz = at.z - p[j].z;
            if (dx * dx + dz * dz < limit) return false;
        }
        return true;
    };
    for (size_t i = first; i < p.size(); ++i)
        if (!clear(p[i], i)) return false;
    // The end too, where the next piece must start.
    Road* last = roads.empty() ? nullptr : roads.back();
    return !last || clear(last->end(), p.size());
}

void RoadGenerator::RemoveLast(size_t pathSize, int previousDirection) {
    Road* piece = roads.back();
    roads.pop_back();
    kinds.pop_back();
    path->resize(pathSize);
    direction = previousDirection;
    if (piece) DestroyImmediate(piece->gameObject());
}

Road* RoadGenerator::AddRoad(int kind) {
    const Template* chosen = &forward;
    switch (kind) {
        case Right:
            chosen = &right;
            break;
        case Left:
            chosen = &left;
            break;
        case Up:
            chosen = &up;
            break;
        case Down:
            chosen = &down;
            break;
        default:
            // An unknown kind becomes a straight piece and is recorded as one.
            kind = Straight;
            break;
    }
    Vector3 at = roads.empty() || !roads.back() ? Vector3::zero() : roads.back()->end();
    Road* piece = chosen->Instantiate<Road>(transform());
    if (!piece) {
        Log::Error("RoadGenerator: template '" + chosen->name() + "' makes no road");
        return nullptr;
    }
    // Position and rotation have to be set before the samples are turned into world points below.
    piece->transform()->setPosition(at);
    piece->transform()->setRotation(Quaternion::LookRotation(GetDirection()));
    // Both lists grow together, after the null check, so their indices keep matching.
    roads.push_back(piece);
    kinds.push_back(kind);
    for (Vector3 local : piece->positions)
        path->push_back(piece->transform()->TransformPoint(local));
    // Counted after placing: a turn starts in the old heading, and only the next piece takes the
    // new one.
    if (kind == Right) ++direction;
    if (kind == Left) --direction;
    return piece;
}

// Direction -1 gives (-1 + 4) % 4 = 3, which is left, and 5 gives 1, which is right.
Vector3 RoadGenerator::GetDirection() const {
    // A fixed road may turn the same way more than twice, so count the quarter turns round.
    switch ((direction % 4 + 4) % 4) {
        case 1:
            return Vector3::right();
        case 2:
            return Vector3::back();
        case 3:
            return Vector3::left();
        default:
            return Vector3::forward();
    }
}
