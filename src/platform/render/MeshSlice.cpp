/*
 * Cuts a mesh by a plane one triangle at a time and closes the openings this leaves. Pieces first
 * joins triangles that touch, because each piece gets a cap of its own. SliceMesh then clips the
 * triangles, copies the kept parts to the output and gathers the points on the plane under the
 * piece they came from. Last, each piece's points are flattened into the plane, Hull orders them
 * into an outline, and a fan of triangles fills it.
 */
#include "platform/render/MeshSlice.h"

#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/algorithm/Sort.h"

namespace {
constexpr float kWeld = 1e-4f;  // positions closer than this are one corner

struct Corner {
    Vector3 position, normal;
    Color color;
};

Corner Mix(const Corner& a, const Corner& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t),
            Vector3::LerpUnclamped(a.normal, b.normal, t).normalized(),
            Color::Lerp(a.color, b.color, t)};
}

// Corners that share a position belong to one primitive: MeshBuilder gives each face its own
// vertices, so faces are joined by where their corners stand, not by index.
std::vector<int> Pieces(const MeshData& mesh) {
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> cornerOf(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        // Rounding to a grid gives one key to positions that differ by float noise: x = 0.50003
        // becomes 5000, as 0.5 does.
        auto key = std::make_tuple(std::lround(p.x / kWeld), std::lround(p.y / kWeld),
                                   std::lround(p.z / kWeld));
        // The size is read before the insert, so new corners count up from 0; a known key keeps
        // its number.
        auto it = welded.emplace(key, static_cast<int>(welded.size())).first;
        cornerOf[i] = it->second;
    }
    std::vector<int> parent(welded.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Walks up to the root and shortens the path on the way by pointing visited corners at their
    // grandparents.
    auto find = [&parent](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        int a = find(cornerOf[mesh.indices[t]]);
        for (int k = 1; k < 3; ++k) parent[find(cornerOf[mesh.indices[t + k]])] = a;
    }
    std::vector<int> piece(mesh.positions.size());
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = find(cornerOf[i]);
    return piece;
}

// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (0,1) gives 1. Zero means they lie
// on one line.
float Cross2(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; drops repeated and collinear points.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
    Sort::Items(points, [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 1e-9f) --k;
        hull[k++] = points[i];
    }
    // The way back builds the upper chain; `low` stops it from popping points of the finished
    // lower one.
    for (size_t i = points.size() - 1, low = k + 1; i > 0; --i) {
        while (k >= low && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 1e-9f) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry goes. Points all on one
    // line leave two, too few for a cap.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

void AddTriangle(MeshData& out, const Corner& a, const Corner& b, const Corner& c) {
    uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (const Corner* v : {&a, &b, &c}) {
        out.positions.push_back(v->position);
        out.normals.push_back(v->normal);
        out.colors.push_back(v->color);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

MeshData SliceMesh(const MeshData& mesh, Vector3 point, Vector3 normal, Color capColor) {
    const Vector3 n = normal.normalized();
    std::vector<int> piece = Pieces(mesh);
    std::map<int, std::vector<Vector3>> cuts;  // piece -> points where the plane crossed it
    MeshData out;

    auto corner = [&mesh](uint32_t i) {
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        return Corner{mesh.positions[i], mesh.normals[i], c};
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Corner in[3];
        float d[3];
        for (int k = 0; k < 3; ++k) {
            in[k] = corner(mesh.indices[t + k]);
            d[k] = Vector3::Dot(in[k].position - point, n);
        }
        std::vector<Vector3>& cut = cuts[piece[mesh.indices[t]]];
        // Clipping a triangle by one plane leaves at most four corners: with one corner outside,
        // two crossings replace it.
        Corner kept[4];
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            int next = (k + 1) % 3;
            bool inside = d[k] <= 0.0f, nextInside = d[next] <= 0.0f;
            if (inside) {
                kept[count++] = in[k];
                // A corner that just touches the plane from behind may have no crossing edge, yet
                // it belongs to the cap's outline.
                if (d[k] > -kWeld) cut.push_back(in[k].position);
            }
            if (inside != nextInside) {
                // The signs differ, so the divisor is not zero. Distances -1 and 3 give t = -1 /
                // -4 = 0.25.
                Corner c = Mix(in[k], in[next], d[k] / (d[k] - d[next]));
                kept[count++] = c;
                cut.push_back(c.position);
            }
        }
        for (int k = 1; k + 1 < count; ++k) AddTriangle(out, kept[0], kept[k], kept[k + 1]);
    }

    // Caps, facing out of the kept side along the plane's normal.
    Vector3 u = Vector3::Cross(n, std::fabs(n.y) < 0.9f ? Vector3::up() : Vector3::right());
    u = u.normalized();
    Vector3 v = Vector3::Cross(n, u);
    for (auto& [id, points] : cuts) {
        // Pieces the plane missed have an entry too, but no points.
        if (points.size() < 3) continue;
        std::vector<Vector2> flat;
        for (const Vector3& p : points)
            flat.push_back({Vector3::Dot(p - point, u), Vector3::Dot(p - point, v)});
        std::vector<Vector2> hull = Hull(flat);
        if (hull.size() < 3) continue;
        auto at = [&](Vector2 q) { return Corner{point + u * q.x + v * q.y, n, capColor}; };
        for (size_t k = 1; k + 1 < hull.size(); ++k) {
            Corner a = at(hull[0]), b = at(hull[k]), c = at(hull[k + 1]);
            // Wind so that (b - a) x (c - a) points along the normal, as MeshBuilder does.
            if (Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), n) <
                0.0f)
                std::swap(b, c);
            AddTriangle(out, a, b, c);
        }
    }
    out.ComputeBounds();
    return out;
}
