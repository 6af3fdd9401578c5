/*
 * Builds the geometry of the block shapes and the finish strip in code. Shapes made only of boxes
 * are constant BoxPart tables run through BuildBoxes, while those with round or pointed parts
 * drive a MeshBuilder directly. LevelMeshEntries pairs mesh ids with these builders, and BoxShapes
 * lists the block ids a box can choose from, so an id has to be spelt the same in both.
 */
#include "content/LevelMeshes.h"

#include <iterator>

#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"

namespace {
constexpr Color shade = Color(0.78f, 0.78f, 0.78f);

// Every block stands on y = 0 and fits in about one unit, so it reads well in a 1.5-unit lane.
constexpr BoxPart kCube[] = {{{0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}}};

// Corner posts and rims slightly proud of the faces, darker so the crate reads at a glance.
constexpr BoxPart kCrate[] = {
    {{0, 0.45f, 0}, {0.84f, 0.84f, 0.84f}},
    {{-0.42f, 0.45f, -0.42f}, {0.1f, 0.92f, 0.1f}, shade},
    {{-0.42f, 0.45f, 0.42f}, {0.1f, 0.92f, 0.1f}, shade},
    {{0.42f, 0.45f, -0.42f}, {0.1f, 0.92f, 0.1f}, shade},
    {{0.42f, 0.45f, 0.42f}, {0.1f, 0.92f, 0.1f}, shade},
    {{0, 0.04f, -0.42f}, {0.92f, 0.1f, 0.1f}, shade},
    {{0, 0.04f, 0.42f}, {0.92f, 0.1f, 0.1f}, shade},
    {{-0.42f, 0.04f, 0}, {0.1f, 0.1f, 0.92f}, shade},
    {{0.42f, 0.04f, 0}, {0.1f, 0.1f, 0.92f}, shade},
    {{0, 0.86f, -0.42f}, {0.92f, 0.1f, 0.1f}, shade},
    {{0, 0.86f, 0.42f}, {0.92f, 0.1f, 0.1f}, shade},
    {{-0.42f, 0.86f, 0}, {0.1f, 0.1f, 0.92f}, shade},
    {{0.42f, 0.86f, 0}, {0.1f, 0.1f, 0.92f}, shade},
};

// The shaft ends at 1.3 and the cap at 1.31, so their top faces do not lie in the same plane and
// flicker.
constexpr BoxPart kPillar[] = {
    {{0, 0.65f, 0}, {0.6f, 1.3f, 0.6f}},
    {{0, 0.06f, 0}, {0.78f, 0.12f, 0.78f}, shade},
    {{0, 1.26f, 0}, {0.7f, 0.1f, 0.7f}, shade},
};
// The two hoops have a radius 0.02 larger than the body, which keeps them visible outside it.
MeshData Barrel() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.42f, 0.95f, 12);
    b.Cylinder({0, 0.2f, 0}, 0.44f, 0.08f, 12, shade);
    b.Cylinder({0, 0.68f, 0}, 0.44f, 0.08f, 12, shade);
    return b.Build();
}
// The cone starts at 0.35, where the base ends, with the same radius and six sides, so the edges
// meet. The whole stands 0.95 high.
MeshData Gem() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.45f, 0.35f, 6);
    b.Cone({0, 0.35f, 0}, 0.45f, 0.6f, 6, shade);
    return b.Build();
}
constexpr BoxPart kSlab[] = {
    {{0, 0.3f, 0}, {1.2f, 0.6f, 0.8f}},
    {{0, 0.63f, 0}, {1.0f, 0.06f, 0.6f}, shade},
};

MeshData FinishLine() {
    MeshBuilder b;
    // A chequered strip across the road.
    const int cells = 18;
    // 9 / 18 gives cells 0.5 wide. Their centres run from -4.25 to 4.25, so the strip covers x
    // from -4.5 to 4.5.
    const float width = 9.0f / cells;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < 2; ++j) {
            // Adding the row to the column shifts the second row by one cell, which makes the
            // chequers.
            Color c = (i + j) % 2 == 0 ? Color::white() : Color(0.12f, 0.12f, 0.12f);
            b.Box({-4.5f + width * (static_cast<float>(i) + 0.5f), 0.02f, -0.25f + 0.25f * j},
                  {width, 0.04f, 0.25f}, c);
        }
    return b.Build();
}
}  // namespace

void AddBoxes(MeshBuilder& b, const BoxPart* parts, size_t count) {
    for (size_t i = 0; i < count; ++i) b.Box(parts[i].center, parts[i].size, parts[i].color);
}

MeshData BuildBoxes(const BoxPart* parts, size_t count) {
    MeshBuilder b;
    AddBoxes(b, parts, count);
    return b.Build();
}

// The list is made on the first call and lives until the program ends, so the reference can be
// kept. A shape added here also needs its entry in LevelMeshEntries.
const std::vector<std::string>& BoxShapes() {
    static const std::vector<std::string> shapes = {"block/cube",   "block/crate", "block/barrel",
                                                    "block/pillar", "block/gem",   "block/slab"};
    return shapes;
}

std::vector<MeshEntry> LevelMeshEntries() {
    return {
        {"block/cube", [] { return BuildBoxes(kCube, std::size(kCube)); }},
        {"block/crate", [] { return BuildBoxes(kCrate, std::size(kCrate)); }},
        {"block/barrel", Barrel},
        {"block/pillar", [] { return BuildBoxes(kPillar, std::size(kPillar)); }},
        {"block/gem", Gem},
        {"block/slab", [] { return BuildBoxes(kSlab, std::size(kSlab)); }},
        {"finish/line", FinishLine},
    };
}
