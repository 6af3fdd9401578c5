#include "content/ItemMeshes.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "content/LevelMeshes.h"
#include "items/MeshParts.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshSlice.h"

namespace {
// Vertex colours multiply the material's, so one material tints the whole item and these pick
// out its parts.
constexpr Color shade = Color(0.78f, 0.78f, 0.78f);
constexpr Color dark = Color(0.5f, 0.5f, 0.5f);
constexpr Color ink = Color(0.16f, 0.16f, 0.18f);

// Keeps the side of `mesh` in front of a plane (along `normal`).
MeshData Keep(const MeshData& mesh, Vector3 point, Vector3 normal, Color cap = Color::white()) {
    return SliceMesh(mesh, point, normal * -1.0f, cap);
}

// A walk-through gate 1.5 wide and 2.4 high: chunky posts with round finials under a beam.
MeshData DoorFrame() {
    MeshBuilder b;
    for (float x : {-0.9f, 0.9f}) {
        const BoxPart post[] = {{{x, 1.25f, 0}, {0.3f, 2.5f, 0.34f}},
                                {{x, 0.08f, 0}, {0.46f, 0.16f, 0.5f}, shade}};
        AddBoxes(b, post);
        b.Sphere({x, 2.86f, 0}, 0.15f, 5, 10, shade);
    }
    constexpr BoxPart beam[] = {{{0, 2.56f, 0}, {2.24f, 0.32f, 0.42f}},
                                {{0, 2.56f, -0.22f}, {1.6f, 0.08f, 0.03f}, shade}};
    AddBoxes(b, beam);
    return b.Build();
}

// A brighter border inside the frame so the panel reads as a pane.
constexpr BoxPart kDoorPanel[] = {
    {{0, 1.2f, 0}, {1.5f, 2.2f, 0.05f}, Color(0.85f, 0.85f, 0.85f)},
    {{-0.69f, 1.2f, 0}, {0.08f, 2.1f, 0.07f}},
    {{0.69f, 1.2f, 0}, {0.08f, 2.1f, 0.07f}},
    {{0, 0.19f, 0}, {1.46f, 0.08f, 0.07f}},
    {{0, 2.21f, 0}, {1.46f, 0.08f, 0.07f}},
};

// The sliced gate: a solid slab in a dark frame, parted at kSliceHeight with a slight slant.
constexpr BoxPart kSliceGate[] = {
    {{0, 1.1f, 0}, {1.3f, 1.8f, 0.2f}},
    {{-0.72f, 1.1f, 0}, {0.16f, 2.04f, 0.28f}, dark},
    {{-0.72f, 0.03f, 0}, {0.34f, 0.06f, 0.5f}, dark},
    {{0.72f, 1.1f, 0}, {0.16f, 2.04f, 0.28f}, dark},
    {{0.72f, 0.03f, 0}, {0.34f, 0.06f, 0.5f}, dark},
    {{0, 2.08f, 0}, {1.6f, 0.16f, 0.28f}, dark},
    {{0, 0.14f, 0}, {1.6f, 0.16f, 0.28f}, dark},
};
const Vector3 sliceNormal = Vector3{0.14f, 1.0f, 0.0f}.normalized();

// A blade along +z like the swords', shown until the pickup copies the current sword.
MeshData Pickup() {
    MeshBuilder b;
    b.SetFrame({}, Quaternion::Euler(90.0f, 0.0f, 0.0f));  // built along +y, turned to +z
    b.Cylinder({0, -0.3f, 0}, 0.035f, 0.3f, 6, dark);
    b.Box({0, 0.02f, 0}, {0.34f, 0.05f, 0.07f}, shade);
    b.Box({0, 0.55f, 0}, {0.1f, 1.0f, 0.025f});
    b.Cone({0, 1.05f, 0}, 0.07f, 0.18f, 4);
    return b.Build();
}
// A glowing ring on the road under a pickup.
MeshData PickupRing() {
    MeshBuilder b;
    const int pieces = 24;
    for (int i = 0; i < pieces; ++i) {
        float angle = 360.0f * static_cast<float>(i) / pieces;
        Quaternion turn = Quaternion::Euler(0.0f, angle, 0.0f);
        b.SetFrame(turn * Vector3{0, 0.04f, 0.58f}, turn);
        b.Box({}, {0.17f, 0.06f, 0.11f});
    }
    return b.Build();
}

// A round shield on two feet, straps across both faces and a boss on each.
MeshData RoundShield() {
    MeshBuilder b;
    const Vector3 centre{0, 0.86f, 0};
    b.SetFrame(centre, Quaternion::Euler(90.0f, 0.0f, 0.0f));  // its y axis along the road
    b.Cylinder({0, -0.1f, 0}, 0.7f, 0.2f, 20);
    b.Cylinder({0, -0.07f, 0}, 0.76f, 0.14f, 20, dark);
    b.Box({}, {0.16f, 0.22f, 1.3f}, shade);
    b.Box({}, {1.3f, 0.22f, 0.16f}, shade);
    b.Cone({0, 0.1f, 0}, 0.22f, 0.2f, 12, shade);
    b.SetFrame(centre, Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    b.Cone({0, 0.1f, 0}, 0.22f, 0.2f, 12, shade);
    b.ResetFrame();
    for (float x : {-0.36f, 0.36f}) b.Box({x, 0.06f, 0}, {0.22f, 0.12f, 0.5f}, dark);
    return b.Build();
}

// A board between two posts with hazard stripes across both faces.
MeshData Barrier() {
    MeshBuilder b;
    b.Box({0, 0.95f, 0}, {1.5f, 1.1f, 0.18f});
    for (float x : {-0.8f, 0.8f}) {
        b.Box({x, 0.8f, 0}, {0.14f, 1.6f, 0.24f}, dark);
        b.Box({x, 0.04f, 0}, {0.3f, 0.08f, 0.44f}, dark);
        b.Sphere({x, 1.66f, 0}, 0.1f, 4, 8, shade);
    }
    MeshBuilder stripes;
    for (int i = -3; i <= 3; ++i) {
        stripes.SetFrame({0.42f * static_cast<float>(i), 0.95f, 0}, Quaternion::Euler(0, 0, 35.0f));
        stripes.Box({}, {0.16f, 2.2f, 0.2f}, ink);
    }
    MeshData clipped = stripes.Build();
    clipped = SliceMesh(clipped, {0.74f, 0, 0}, Vector3::right(), ink);
    clipped = SliceMesh(clipped, {-0.74f, 0, 0}, Vector3::left(), ink);
    clipped = SliceMesh(clipped, {0, 1.49f, 0}, Vector3::up(), ink);
    clipped = SliceMesh(clipped, {0, 0.41f, 0}, Vector3::down(), ink);
    b.Append(clipped);
    return b.Build();
}

// A bar that spins about a post, weighted and spiked at both ends.
MeshData SpinBar() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.36f, 0.06f, 14, dark);
    b.Cylinder({0, 0, 0}, 0.12f, 0.95f, 10, dark);
    b.Cylinder({0, 0.82f, 0}, 0.22f, 0.26f, 12, shade);
    b.Box({0, 0.95f, 0}, {3.0f, 0.22f, 0.22f});
    for (float side : {-1.0f, 1.0f}) {
        b.Box({1.42f * side, 0.95f, 0}, {0.18f, 0.34f, 0.34f}, shade);
        b.SetFrame({1.51f * side, 0.95f, 0}, Quaternion::Euler(0, 0, -90.0f * side));
        b.Cone({}, 0.12f, 0.26f, 8, dark);
        b.ResetFrame();
    }
    return b.Build();
}

// Two twisted blades about a hub, turning about the forward axis; centred on the hub.
MeshData Prop() {
    MeshBuilder b;
    b.SetFrame({}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    b.Cylinder({0, -0.2f, 0}, 0.2f, 0.4f, 12, dark);
    b.SetFrame({}, Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    b.Cone({0, 0.2f, 0}, 0.2f, 0.26f, 12, shade);
    for (float side : {-1.0f, 1.0f}) {
        b.SetFrame({0, 0.66f * side, 0}, Quaternion::Euler(0, 18.0f * side, 0));
        b.Box({}, {0.34f, 0.92f, 0.1f});
        b.Box({0, 0.5f * side, 0}, {0.36f, 0.12f, 0.12f}, shade);
    }
    b.ResetFrame();
    return b.Build();
}

// The arch over the finish line: two posts and a chequered banner.
MeshData FinishArch() {
    MeshBuilder b;
    for (float x : {-4.45f, 4.45f}) {
        b.Box({x, 1.65f, 0}, {0.3f, 3.3f, 0.3f}, shade);
        b.Box({x, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, dark);
    }
    const int cells = 24;
    const float width = 8.6f / cells;
    for (int i = 0; i < cells; ++i)
        for (int row = 0; row < 2; ++row) {
            Color c = (i + row) % 2 == 0 ? Color::white() : ink;
            b.Box({-4.3f + width * (static_cast<float>(i) + 0.5f), 2.92f + 0.3f * row, 0},
                  {width, 0.3f, 0.12f}, c);
        }
    return b.Build();
}

// The cut parts still to build ahead of the first cut of each shape.
std::vector<std::string>& PartsAhead() {
    static std::vector<std::string> ids;
    return ids;
}

// Halves and remains of a block shape, cut through the middle of its bounds with a slant, or
// carved flat a little above the middle.
void AddBlockParts(const std::string& id, std::vector<MeshEntry>& out) {
    const Vector3 slant = Vector3{0.18f, 1.0f, 0.06f}.normalized();
    out.push_back({MeshParts::Name(id, MeshParts::upper), [id, slant] {
                       const MeshData& whole = MeshLibrary::Get(id);
                       return Keep(whole, (whole.boundsMin + whole.boundsMax) * 0.5f, slant);
                   }});
    out.push_back({MeshParts::Name(id, MeshParts::lower), [id, slant] {
                       const MeshData& whole = MeshLibrary::Get(id);
                       return SliceMesh(whole, (whole.boundsMin + whole.boundsMax) * 0.5f, slant);
                   }});
    out.push_back({MeshParts::Name(id, MeshParts::carved), [id] {
                       const MeshData& whole = MeshLibrary::Get(id);
                       float y =
                           whole.boundsMin.y + (whole.boundsMax.y - whole.boundsMin.y) * 0.62f;
                       return SliceMesh(whole, {0, y, 0}, Vector3::up());
                   }});
}
}  // namespace

std::vector<MeshEntry> ItemMeshEntries() {
    std::vector<MeshEntry> out = {
        {"item/door.frame", DoorFrame},
        {"item/door.panel", [] { return BuildBoxes(kDoorPanel, std::size(kDoorPanel)); }},
        {"item/slice", [] { return BuildBoxes(kSliceGate, std::size(kSliceGate)); }},
        {MeshParts::Name("item/slice", MeshParts::upper),
         [] {
             return Keep(MeshLibrary::Get("item/slice"), {0, kSliceHeight, 0}, sliceNormal);
         }},
        {MeshParts::Name("item/slice", MeshParts::lower),
         [] {
             return SliceMesh(MeshLibrary::Get("item/slice"), {0, kSliceHeight, 0}, sliceNormal);
         }},
        {"item/pickup", Pickup},
        {"item/pickup.ring", PickupRing},
        {"item/shield", RoundShield},
        {"item/barrier", Barrier},
        {"item/spinbar", SpinBar},
        {"item/prop", Prop},
        {"item/finish.arch", FinishArch},
    };
    for (const std::string& shape : BoxShapes()) AddBlockParts(shape, out);
    return out;
}

void QueueItemPartsAhead() {
    PartsAhead().clear();
    for (const std::string& shape : BoxShapes())
        for (const char* part : {MeshParts::upper, MeshParts::lower, MeshParts::carved})
            PartsAhead().push_back(MeshParts::Name(shape, part));
    for (const char* part : {MeshParts::upper, MeshParts::lower})
        PartsAhead().push_back(MeshParts::Name("item/slice", part));
}

bool BuildNextItemPart() {
    if (PartsAhead().empty()) return false;
    MeshLibrary::Get(PartsAhead().front());
    PartsAhead().erase(PartsAhead().begin());
    return true;
}

void MeshBounds(const std::string& id, Vector3& min, Vector3& max) {
    const MeshData& mesh = MeshLibrary::Get(id);
    min = mesh.boundsMin;
    max = mesh.boundsMax;
}
