#include "content/LevelMeshes.h"

#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"

namespace {
const Color shade = Color(0.78f, 0.78f, 0.78f);

// Every block stands on y = 0 and fits in about one unit, so it reads well in a 1.5-unit lane.
MeshData Cube() {
    MeshBuilder b;
    b.Box({0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
    return b.Build();
}
MeshData Crate() {
    MeshBuilder b;
    b.Box({0, 0.45f, 0}, {0.84f, 0.84f, 0.84f});
    // Corner posts and rims slightly proud of the faces, darker so the crate reads at a glance.
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.42f, 0.42f}) b.Box({x, 0.45f, z}, {0.1f, 0.92f, 0.1f}, shade);
    for (float y : {0.04f, 0.86f}) {
        b.Box({0, y, -0.42f}, {0.92f, 0.1f, 0.1f}, shade);
        b.Box({0, y, 0.42f}, {0.92f, 0.1f, 0.1f}, shade);
        b.Box({-0.42f, y, 0}, {0.1f, 0.1f, 0.92f}, shade);
        b.Box({0.42f, y, 0}, {0.1f, 0.1f, 0.92f}, shade);
    }
    return b.Build();
}
MeshData Pillar() {
    MeshBuilder b;
    b.Box({0, 0.65f, 0}, {0.6f, 1.3f, 0.6f});
    b.Box({0, 0.06f, 0}, {0.78f, 0.12f, 0.78f}, shade);
    b.Box({0, 1.26f, 0}, {0.7f, 0.1f, 0.7f}, shade);
    return b.Build();
}
MeshData Barrel() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.42f, 0.95f, 12);
    b.Cylinder({0, 0.2f, 0}, 0.44f, 0.08f, 12, shade);
    b.Cylinder({0, 0.68f, 0}, 0.44f, 0.08f, 12, shade);
    return b.Build();
}
MeshData Gem() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.45f, 0.35f, 6);
    b.Cone({0, 0.35f, 0}, 0.45f, 0.6f, 6, shade);
    return b.Build();
}
MeshData Slab() {
    MeshBuilder b;
    b.Box({0, 0.3f, 0}, {1.2f, 0.6f, 0.8f});
    b.Box({0, 0.63f, 0}, {1.0f, 0.06f, 0.6f}, shade);
    return b.Build();
}

MeshData FinishLine() {
    MeshBuilder b;
    // A chequered strip across the road.
    const int cells = 18;
    const float width = 9.0f / cells;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < 2; ++j) {
            Color c = (i + j) % 2 == 0 ? Color::white() : Color(0.12f, 0.12f, 0.12f);
            b.Box({-4.5f + width * (static_cast<float>(i) + 0.5f), 0.02f, -0.25f + 0.25f * j},
                  {width, 0.04f, 0.25f}, c);
        }
    return b.Build();
}
}  // namespace

const std::vector<std::string>& BoxShapes() {
    static const std::vector<std::string> shapes = {"block/cube",   "block/crate", "block/barrel",
                                                    "block/pillar", "block/gem",   "block/slab"};
    return shapes;
}

void RegisterLevelMeshes() {
    MeshLibrary::Register("block/cube", Cube);
    MeshLibrary::Register("block/crate", Crate);
    MeshLibrary::Register("block/barrel", Barrel);
    MeshLibrary::Register("block/pillar", Pillar);
    MeshLibrary::Register("block/gem", Gem);
    MeshLibrary::Register("block/slab", Slab);
    MeshLibrary::Register("finish/line", FinishLine);
}
