/*
 * Turns low-poly primitives into triangle lists and serves the finished meshes by id. The
 * primitives reduce to Triangle and Quad, which place the corners in the current frame and append
 * to the builder's data; Append copies a whole mesh in the same way, and Build hands the result
 * over. The library keeps one table of builder functions, and Get runs a builder the first time
 * its mesh is asked for. Use swaps the table, and while a KeepBuilt lives it first sets aside
 * meshes already built so that the new entries can claim them.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

void MeshData::ComputeBounds() {
    // Without this, positions[0] below would read from an empty vector; an empty mesh gets
    // zero-sized bounds at the origin.
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3::zero();
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = Vector3::Min(boundsMin, p);
        boundsMax = Vector3::Max(boundsMax, p);
    }
}

void MeshBuilder::SetFrame(Vector3 offset, Quaternion rotation, Vector3 scale) {
    offset_ = offset;
    rotation_ = rotation;
    scale_ = scale;
}

Vector3 MeshBuilder::Place(Vector3 p) const {
    // Scale comes first, then rotation, then offset, so the scale acts along the part's own axes
    // and the offset is neither turned nor stretched.
    return offset_ + rotation_ * Vector3::Scale(scale_, p);
}

Vector3 MeshBuilder::PlaceNormal(Vector3 n) const {
    // Normals take the inverse scale to stay perpendicular to a stretched surface: under scale (2,
    // 1, 1) the slope normal (0.71, 0.71, 0) becomes about (0.45, 0.89, 0). A zero factor gives 0
    // instead of a division by zero.
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
    Vector3 s{inv(scale_.x), inv(scale_.y), inv(scale_.z)};
    return (rotation_ * Vector3::Scale(s, n)).normalized();
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    Vector3 pa = Place(a), pb = Place(b), pc = Place(c);
    // The face normal is (b - a) x (c - a); every primitive below winds so that it points out.
    Vector3 n = Vector3::Cross(pb - pa, pc - pa).normalized();
    uint32_t base = static_cast<uint32_t>(data_.positions.size());
    for (Vector3 p : {pa, pb, pc}) {
        data_.positions.push_back(p);
        data_.normals.push_back(n);
        data_.colors.push_back(color);
    }
    data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    Vector3 pa = Place(a), pb = Place(b), pc = Place(c), pd = Place(d);
    // One normal, from the first three corners, serves all four, so the corners must lie in one
    // plane and run in order round the edge.
    Vector3 n = Vector3::Cross(pb - pa, pc - pa).normalized();
    uint32_t base = static_cast<uint32_t>(data_.positions.size());
    for (Vector3 p : {pa, pb, pc, pd}) {
        data_.positions.push_back(p);
        data_.normals.push_back(n);
        data_.colors.push_back(color);
    }
    data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Box(Vector3 c, Vector3 s, Color color) {
    Vector3 h = s * 0.5f;
    auto P = [&](float x, float y, float z) {
        return Vector3{c.x + x * h.x, c.y + y * h.y, c.z + z * h.z};
    };
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), color);  // back (-z)
    Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), color);      // front (+z)
    Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), color);  // left
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), color);      // right
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), color);      // top
    Quad(P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), color);  // bottom
}

void MeshBuilder::Cylinder(Vector3 base, float r, float height, int sides, Color color) {
    sides = std::max(3, sides);
    for (int i = 0; i < sides; ++i) {
        // Angles start at +z and turn towards +x; with 8 sides, side 0 spans 0 to 45 degrees.
        float a0 = 2 * Mathf::PI * i / sides, a1 = 2 * Mathf::PI * (i + 1) / sides;
        Vector3 p0 = base + Vector3{std::sin(a0) * r, 0, std::cos(a0) * r};
        Vector3 p1 = base + Vector3{std::sin(a1) * r, 0, std::cos(a1) * r};
        Vector3 up{0, height, 0};
        Quad(p1, p1 + up, p0 + up, p0, color);
        Triangle(base + up, p0 + up, p1 + up, color);
        Triangle(base, p1, p0, color);
    }
}

void MeshBuilder::Cone(Vector3 base, float r, float height, int sides, Color color) {
    sides = std::max(3, sides);
    Vector3 tip = base + Vector3{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * Mathf::PI * i / sides, a1 = 2 * Mathf::PI * (i + 1) / sides;
        Vector3 p0 = base + Vector3{std::sin(a0) * r, 0, std::cos(a0) * r};
        Vector3 p1 = base + Vector3{std::sin(a1) * r, 0, std::cos(a1) * r};
        Triangle(p1, tip, p0, color);
        Triangle(base, p1, p0, color);
    }
}

void MeshBuilder::Sphere(Vector3 c, float r, int rings, int segments, Color color) {
    // Fewer than 2 rings or 3 segments would enclose no volume.
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    auto P = [&](int ring, int seg) {
        float phi = Mathf::PI * ring / rings, theta = 2 * Mathf::PI * seg / segments;
        return c + Vector3{std::sin(phi) * std::sin(theta), std::cos(phi),
                           std::sin(phi) * std::cos(theta)} *
                       r;
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            Vector3 a = P(i, j), b = P(i, j + 1), d = P(i + 1, j), e = P(i + 1, j + 1);
            // At the poles one edge of the patch shrinks to a point, a with b at the top and d
            // with e at the bottom, so one triangle replaces the quad. With 6 rings and 8 segments
            // that makes 2 * 8 + 4 * 8 * 2 = 80 triangles.
            if (i == 0)
                Triangle(a, d, e, color);
            else if (i == rings - 1)
                Triangle(a, d, b, color);
            else
                Quad(a, d, e, b, color);
        }
}

void MeshBuilder::Prism(const std::vector<Vector2>& outline, float depth, Color color) {
    if (outline.size() < 3) return;
    float zf = depth * 0.5f, zb = -depth * 0.5f;
    size_t n = outline.size();
    for (size_t i = 1; i + 1 < n; ++i) {  // fan: the outline should be convex or star-shaped
        // Corner 0 must see the whole outline, as every cap triangle starts there; 5 corners give
        // 3 triangles per cap. The back cap swaps b and c to face -z.
        Vector2 a = outline[0], b = outline[i], c = outline[i + 1];
        Triangle({a.x, a.y, zb}, {c.x, c.y, zb}, {b.x, b.y, zb}, color);
        Triangle({a.x, a.y, zf}, {b.x, b.y, zf}, {c.x, c.y, zf}, color);
    }
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        Quad({a.x, a.y, zb}, {b.x, b.y, zb}, {b.x, b.y, zf}, {a.x, a.y, zf}, color);
    }
}

void MeshBuilder::Append(const MeshData& other) {
    uint32_t base = static_cast<uint32_t>(data_.positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        data_.positions.push_back(Place(other.positions[i]));
        // `other` must hold a normal for each position; only colours may run short, and those
        // become white.
        data_.normals.push_back(PlaceNormal(other.normals[i]));
        data_.colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    }
    // The indices count from the start of `other`, so they shift by the vertices already here.
    for (uint32_t index : other.indices) data_.indices.push_back(base + index);
}

MeshData MeshBuilder::Build() {
    data_.ComputeBounds();
    MeshData out = std::move(data_);
    // Empties the builder for another mesh, but the frame set by SetFrame stays.
    data_ = MeshData{};
    return out;
}

namespace {
struct Entry {
    std::function<MeshData()> builder;
    std::unique_ptr<MeshData> mesh;
    bool keepable = false;  // made under a KeepBuilt
};
std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}
int meshGeneration = 0;
int keepBuilt = 0;
// The last table's built meshes, while a KeepBuilt lives.
std::map<std::string, std::unique_ptr<MeshData>>& Kept() {
    static std::map<std::string, std::unique_ptr<MeshData>> kept;
    return kept;
}

// Claims a kept mesh by moving it out, so the entry's builder need not run.
void Made(const std::string& id, Entry& entry) {
    entry.keepable = keepBuilt > 0;
    if (!entry.keepable) return;
    auto kept = Kept().find(id);
    if (kept != Kept().end()) entry.mesh = std::move(kept->second);
}
}  // namespace

namespace MeshLibrary {
bool Use(std::vector<MeshEntry> entries) {
    // Has to run before the new entries are made, since Made looks in Kept. Entries made outside a
    // KeepBuilt are left out.
    if (keepBuilt > 0)
        for (auto& [id, entry] : Entries())
            if (entry.keepable && entry.mesh) Kept()[id] = std::move(entry.mesh);
    std::map<std::string, Entry> table;
    bool ok = true;
    for (MeshEntry& entry : entries) {
        if (table.count(entry.id)) {
            Log::Error("Meshes: '" + entry.id +
                       "' is listed twice in the mesh table; the first entry is kept");
            ok = false;
            continue;
        }
        Entry& made = table[entry.id];
        made.builder = std::move(entry.build);
        Made(entry.id, made);
    }
    Entries() = std::move(table);
    ++meshGeneration;
    return ok;
}

bool Add(MeshEntry entry) {
    auto [it, added] = Entries().try_emplace(entry.id);
    if (added) {
        it->second.builder = std::move(entry.build);
        Made(entry.id, it->second);
    }
    return added;
}

bool Has(const std::string& id) { return Entries().count(id) > 0; }

const MeshData& Get(const std::string& id) {
    auto it = Entries().find(id);
    if (it == Entries().end()) {
        Log::Warning("Unknown mesh '" + id + "', drawing a cube");
        // Storing the cube under the id limits the warning to once per table. From then on Has
        // reports the id and Add refuses it, so add a mesh before its first Get. The entry stays
        // not keepable, so the cube never passes to a later table.
        it = Entries().try_emplace(id).first;
        it->second.builder = [] {
            MeshBuilder cube;
            cube.Box({}, Vector3::one());
            return cube.Build();
        };
    }
    Entry& e = it->second;
    // An entry with no builder gives an empty mesh, as calling an empty std::function would throw.
    if (!e.mesh) e.mesh = std::make_unique<MeshData>(e.builder ? e.builder() : MeshData{});
    return *e.mesh;
}

int generation() { return meshGeneration; }

KeepBuilt::KeepBuilt() { ++keepBuilt; }
KeepBuilt::~KeepBuilt() {
    // Scopes may nest; unclaimed meshes are freed when the last one ends.
    if (--keepBuilt == 0) Kept().clear();
}
}  // namespace MeshLibrary
