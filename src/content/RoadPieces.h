#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Template.h"

class ContentFile;
struct ThemeMaterials;

// One authored road piece: its samples in its own frame (the first at the origin, heading +z),
// and its end, where the next piece starts with the heading `endYaw`.
struct RoadPieceData {
    std::string name;  // forward, right, left, up, down
    int kind = 0;
    float length = 0.0f;
    std::vector<Vector3> samples;
    Vector3 end;
    float endYaw = 0.0f;
};

// The piece names in kind order.
const std::vector<std::string>& RoadPieceNames();

// Reads a piece and checks what the road relies on: samples one unit apart, the end one unit past
// the last sample, the first sample at the origin, a turn ending a quarter turn round and a length
// equal to the number of samples. Problems are reported with file and line; nothing is returned
// for a piece that fails.
std::optional<RoadPieceData> LoadRoadPiece(const ContentFile& file);

// The piece of each kind built in, used when an authored one is missing or malformed.
RoadPieceData DefaultRoadPiece(int kind);

// Adds the piece's surface ("road/<name>") and stripe ("road/<name>/stripe") meshes to the
// scene's table, unless a piece of that name came first, and gives the template that builds it.
Template MakeRoadTemplate(const RoadPieceData& piece, const ThemeMaterials& materials);
