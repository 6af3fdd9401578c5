/*
 * Lays a road out of pieces end to end and collects their samples into the one shared path.
 * Generate clears the last road, places a straight piece, then follows the fixed template or draws
 * kinds until the length is covered. AddRoad puts each further piece at the previous end, facing
 * the current heading, and only then updates the count of quarter turns.
 */
#include "level/RoadGenerator.h"

#include "level/Road.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"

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
        // A fixed template is followed in full, whatever `length` says.
        for (char c : roadTemplate) AddRoad(c - '0');
    } else {
        float covered = first->length;
        int previous = Straight;
        while (covered < length) {
            int kind = Straight;
            for (;;) {
                // A piece that starts less than 20 units from the end is straight: with length 100
                // and 85 covered, 15 remain and no draw is made.
                if (length - covered < 20.0f || level < straightLevels || Random::value() < 0.3f)
                    kind = Straight;
                else
                    kind = Random::Range(0, upDownDisabled ? 3 : 5);
                // The same bend or slope never comes twice in a row, and turns stop at two net
                // quarters either way. Straight is never refused, so the retries come to an end.
                bool refused = (kind != Straight && kind == previous) ||
                               (kind == Down && height < 1) || (kind == Left && direction == -2) ||
                               (kind == Right && direction == 2);
                if (!refused) break;
            }
            Road* piece = AddRoad(kind);
            if (!piece || piece->length <= 0.0f) {
                // A missing or empty piece would never cover the length.
                Log::Error("RoadGenerator: piece of kind " + std::to_string(kind) +
                           " has no length, the road ends here");
                break;
            }
            previous = kind;
            covered += piece->length;
        }
    }

    // One point past the road's end, so the last leg has a direction at the very end too.
    Road* last = roads.back();
    if (last && last->pathCount > 0 && last->pathCount <= static_cast<int>(last->path.size())) {
        Transform* sample = last->path[last->pathCount - 1];
        path->push_back(sample->position() + sample->forward());
    }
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
