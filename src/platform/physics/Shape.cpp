#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Lanes.h"

namespace {
using Kind = LocalShape::Kind;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 ClosestOnBox(const Shape& box, Vector3 p, bool* inside = nullptr) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    bool in = true;
    for (int i = 0; i < 3; ++i) {
        float t = Vector3::Dot(d, box.axis[i]);
        if (t > box.half[i]) t = box.half[i], in = false;
        if (t < -box.half[i]) t = -box.half[i], in = false;
        q += box.axis[i] * t;
    }
    if (inside) *inside = in;
    return q;
}

float ClosestParamOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 < 1e-12f) return 0.0f;
    return std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    constexpr float kEps = 1e-12f;
    if (a <= kEps && e <= kEps) {
        c1 = p1, c2 = p2;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// A ball against a box; the normal points from the box to the ball.
bool BallBox(Vector3 p, float r, const Shape& box, Contact* out) {
    bool inside = false;
    Vector3 q = ClosestOnBox(box, p, &inside);
    Vector3 d = p - q;
    float dist2 = d.sqrMagnitude();
    if (!inside && dist2 > r * r) return false;
    if (!out) return true;
    *out = Contact{};
    if (!inside && dist2 > 1e-12f) {
        float dist = std::sqrt(dist2);
        out->normal = d / dist;
        out->depth = r - dist;
        out->Add(q, out->depth);
        return true;
    }
    // The centre is inside: leave through the nearest face.
    Vector3 local = p - box.center;
    int best = 0;
    float bestGap = INFINITY, sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float t = Vector3::Dot(local, box.axis[i]);
        float gap = box.half[i] - std::fabs(t);
        if (gap < bestGap) bestGap = gap, best = i, sign = t >= 0 ? 1.0f : -1.0f;
    }
    out->normal = box.axis[best] * sign;
    out->depth = r + bestGap;
    out->Add(p + out->normal * bestGap, out->depth);
    return true;
}

bool BallBall(Vector3 p, float rp, Vector3 q, float rq, Contact* out) {
    Vector3 d = p - q;
    float r = rp + rq;
    float dist2 = d.sqrMagnitude();
    if (dist2 > r * r) return false;
    if (!out) return true;
    float dist = std::sqrt(dist2);
    *out = Contact{};
    out->normal = dist > 1e-6f ? d / dist : Vector3::up();
    out->depth = r - dist;
    out->Add(q + out->normal * rq, out->depth);
    return true;
}

// A capsule (or ball) against a box: find the segment point nearest the box, then treat it as a
// ball. Alternating projections converge quickly for a segment and a box.
bool SweptBallBox(const Shape& s, const Shape& box, Contact* out) {
    // Both ends beyond the same face by more than the radius: no point between them comes
    // nearer. The margin covers the rounding of the search below many times over.
    Vector3 da = s.a - box.center, db = s.b - box.center;
    float margin =
        (std::fabs(box.center.x) + std::fabs(box.center.y) + std::fabs(box.center.z) +
         std::fabs(da.x) + std::fabs(da.y) + std::fabs(da.z) + std::fabs(db.x) + std::fabs(db.y) +
         std::fabs(db.z) + box.half.x + box.half.y + box.half.z + s.radius) *
        1e-5f;
    for (int i = 0; i < 3; ++i) {
        float reach = box.half[i] + s.radius + margin;
        float ua = Vector3::Dot(da, box.axis[i]), ub = Vector3::Dot(db, box.axis[i]);
        if ((ua > reach && ub > reach) || (ua < -reach && ub < -reach)) return false;
    }
    float bestT = 0.0f, bestD2 = INFINITY;
    const float starts[3] = {0.0f, 0.5f, 1.0f};
    for (float t : starts) {
        for (int k = 0; k < 4; ++k) {
            Vector3 q = ClosestOnBox(box, Vector3::LerpUnclamped(s.a, s.b, t));
            t = ClosestParamOnSegment(s.a, s.b, q);
        }
        Vector3 p = Vector3::LerpUnclamped(s.a, s.b, t);
        bool inside = false;
        Vector3 q = ClosestOnBox(box, p, &inside);
        float d2 = inside ? -1.0f : (p - q).sqrMagnitude();
        // The nearest of the candidates decides, so any one that touches does.
        if (!out && (inside || d2 <= s.radius * s.radius)) return true;
        if (d2 < bestD2) bestD2 = d2, bestT = t;
        if (s.a == s.b) break;
    }
    if (!out && bestD2 < INFINITY) return false;
    Vector3 p = Vector3::LerpUnclamped(s.a, s.b, bestT);
    if (!BallBox(p, s.radius, box, out)) return false;
    if (!out || s.a == s.b) return true;
    // Lying along a face: both ends touch, and a capsule on its side rests on two points.
    Contact ends[2];
    bool hitA = BallBox(s.a, s.radius, box, &ends[0]);
    bool hitB = BallBox(s.b, s.radius, box, &ends[1]);
    if (hitA && hitB && Vector3::Dot(ends[0].normal, out->normal) > 0.99f &&
        Vector3::Dot(ends[1].normal, out->normal) > 0.99f) {
        out->count = 0;
        out->Add(ends[0].points[0], ends[0].depth);
        out->Add(ends[1].points[0], ends[1].depth);
    }
    return true;
}

// Shape::ContainsPoint for a box, where the caller knows it is one.
bool InsideBox(const Shape& box, Vector3 p, float tolerance) {
    Vector3 d = p - box.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Vector3::Dot(d, box.axis[i])) > box.half[i] + tolerance) return false;
    return true;
}

void Corners(const Shape& box, Lanes out[8]) {
    Lanes c = ToLanes(box.center), x = ToLanes(box.axis[0]) * Splat(box.half.x),
          y = ToLanes(box.axis[1]) * Splat(box.half.y),
          z = ToLanes(box.axis[2]) * Splat(box.half.z);
    for (int i = 0; i < 8; ++i) out[i] = c + (i & 1 ? x : -x) + (i & 2 ? y : -y) + (i & 4 ? z : -z);
}

// InsideBox for many points: the box's axes as columns, its reach on each.
struct Bounds {
    Lanes center, x, y, z, reach;
    Bounds(const Shape& box, float tolerance)
        : center(ToLanes(box.center)),
          x{box.axis[0].x, box.axis[1].x, box.axis[2].x, 0.0f},
          y{box.axis[0].y, box.axis[1].y, box.axis[2].y, 0.0f},
          z{box.axis[0].z, box.axis[1].z, box.axis[2].z, 0.0f},
          reach(ToLanes(box.half) + Splat(tolerance)) {}
    bool Contains(Lanes p) const {
        Lanes d = p - center;
        Lanes along = Fabs(Splat(d[0]) * x + Splat(d[1]) * y + Splat(d[2]) * z);
        return !(along[0] > reach[0] || along[1] > reach[1] || along[2] > reach[2]);
    }
};

// Separating axes of two oriented boxes. Face axes win ties so that resting boxes do not
// flicker between a face and an edge normal.
bool BoxBox(const Shape& a, const Shape& b, Contact* out) {
    // R[i][j] = a.axis[i] . b.axis[j] and t[i] = T . a.axis[i], a row of R per lane vector, each
    // sum taken in Vector3::Dot's order.
    const Vector3 *A = a.axis, *B = b.axis;
    Lanes bx{B[0].x, B[1].x, B[2].x, 0.0f}, by{B[0].y, B[1].y, B[2].y, 0.0f},
        bz{B[0].z, B[1].z, B[2].z, 0.0f};
    Vector3 T = b.center - a.center;
    Lanes t = Splat(T.x) * Lanes{A[0].x, A[1].x, A[2].x, 0.0f} +
              Splat(T.y) * Lanes{A[0].y, A[1].y, A[2].y, 0.0f} +
              Splat(T.z) * Lanes{A[0].z, A[1].z, A[2].z, 0.0f};
    Lanes R[3], AbsR[3];
    for (int i = 0; i < 3; ++i) {
        R[i] = Splat(A[i].x) * bx + Splat(A[i].y) * by + Splat(A[i].z) * bz;
        AbsR[i] = Fabs(R[i]) + Splat(1e-6f);
    }
    Lanes ha = ToLanes(a.half), hb = ToLanes(b.half);
    // Along a's axes (lane i) and b's (lane j).
    Lanes alongA = ha +
                   (Splat(b.half.x) * Lanes{AbsR[0][0], AbsR[1][0], AbsR[2][0], 0.0f} +
                    Splat(b.half.y) * Lanes{AbsR[0][1], AbsR[1][1], AbsR[2][1], 0.0f} +
                    Splat(b.half.z) * Lanes{AbsR[0][2], AbsR[1][2], AbsR[2][2], 0.0f}) -
                   Fabs(t);
    Lanes distB = Splat(t[0]) * R[0] + Splat(t[1]) * R[1] + Splat(t[2]) * R[2];
    Lanes alongB =
        (Splat(a.half.x) * AbsR[0] + Splat(a.half.y) * AbsR[1] + Splat(a.half.z) * AbsR[2]) + hb -
        Fabs(distB);
    float best = INFINITY, bestDist = 0.0f;
    Vector3 bestAxis;
    // The overlap along an axis is its `gap` divided by the axis' length. A face axis has unit
    // length, so dividing by it would change nothing.
    for (int i = 0; i < 3; ++i)
        if (alongA[i] < 0.0f || alongB[i] < 0.0f) return false;
    for (int i = 0; i < 3; ++i)
        if (alongA[i] < best) best = alongA[i], bestDist = t[i], bestAxis = A[i];
    for (int j = 0; j < 3; ++j)
        if (alongB[j] < best) best = alongB[j], bestDist = distB[j], bestAxis = B[j];
    static constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        int i1 = kNext[i], i2 = kAfter[i];
        // Lane j: the edge of a along axis i across the edge of b along axis j.
        Lanes ra = Splat(a.half[i1]) * AbsR[i2] + Splat(a.half[i2]) * AbsR[i1];
        Lanes rb = Next(hb) * After(AbsR[i]) + After(hb) * Next(AbsR[i]);
        Lanes dist = Splat(t[i2]) * R[i1] - Splat(t[i1]) * R[i2];
        Lanes gaps = ra + rb - Fabs(dist);
        for (int j = 0; j < 3; ++j) {
            float gap = gaps[j];
            // The length is at most 1, so the overlap is at least the gap: an edge axis that
            // cannot separate the boxes nor beat the best one needs no square root.
            if (gap >= 0.0f && (!out || gap * 1.05f + 1e-3f >= best)) continue;
            float r = R[i][j];
            float len = std::sqrt(std::max(0.0f, 1.0f - r * r));
            if (len < 1e-4f) continue;  // parallel edges: the face axes cover them
            float overlap = gap / len;
            if (overlap < 0.0f) return false;
            if (overlap * 1.05f + 1e-3f < best)
                best = overlap, bestDist = dist[j], bestAxis = Vector3::Cross(A[i], B[j]) / len;
        }
    }
    if (!out) return true;
    // bestDist is measured along T = b - a, so b lies on the positive side.
    Vector3 n = bestDist > 0.0f ? -bestAxis : bestAxis;
    *out = Contact{};
    out->normal = n;
    out->depth = best;
    // The contact points are the corners that lie inside the other box, each as deep as it
    // reaches past the other box's extent along the normal.
    Lanes ca[8], cb[8];
    Corners(a, ca);
    Corners(b, cb);
    auto extent = [n](const Shape& box) {
        return std::fabs(Vector3::Dot(box.axis[0], n)) * box.half.x +
               std::fabs(Vector3::Dot(box.axis[1], n)) * box.half.y +
               std::fabs(Vector3::Dot(box.axis[2], n)) * box.half.z;
    };
    float topOfB = Vector3::Dot(b.center, n) + extent(b);
    float bottomOfA = Vector3::Dot(a.center, n) - extent(a);
    Lanes normal = ToLanes(n);
    Bounds inA(a, Contact::kMargin), inB(b, Contact::kMargin);
    // Corners just short of touching count too, with a negative depth: a box that lands a
    // little tilted then rests on all its corners instead of rocking from one to the next.
    for (int i = 0; i < 8; ++i) {
        if (inB.Contains(ca[i]))
            out->Add(ToVector(ca[i]), std::min(topOfB - Dot(ca[i], normal), best));
        if (inA.Contains(cb[i]))
            out->Add(ToVector(cb[i]), std::min(Dot(cb[i], normal) - bottomOfA, best));
    }
    if (out->count == 0) {
        // Edge across edge: halfway between the deepest corners.
        int ia = 0, ib = 0;
        for (int i = 1; i < 8; ++i) {
            if (Dot(ca[i], normal) < Dot(ca[ia], normal)) ia = i;
            if (Dot(cb[i], normal) > Dot(cb[ib], normal)) ib = i;
        }
        out->Add(ToVector((ca[ia] + cb[ib]) * Splat(0.5f)), best);
    }
    return true;
}

bool SweptBalls(const Shape& p, const Shape& q, Contact* out) {
    Vector3 cp, cq;
    ClosestOnSegments(p.a, p.b, q.a, q.b, cp, cq);
    return BallBall(cp, p.radius, cq, q.radius, out);
}

Contact Flipped(Contact c) {
    c.normal = -c.normal;
    return c;
}
}  // namespace

Shape Shape::Build(const LocalShape& local, Vector3 position, Quaternion rotation, Vector3 scale) {
    Shape s;
    s.kind = local.kind;
    Vector3 absScale = Abs(scale);
    Lanes q = ToLanes({rotation.x, rotation.y, rotation.z});
    Lanes center =
        ToLanes(position) + Rotate(q, rotation.w, ToLanes(scale) * ToLanes(local.center));
    s.center = ToVector(center);
    s.a = s.b = s.center;
    switch (local.kind) {
        case Kind::Box: {
            Lanes x = Rotate(q, rotation.w, Lanes{1.0f, 0.0f, 0.0f, 0.0f});
            Lanes y = Rotate(q, rotation.w, Lanes{0.0f, 1.0f, 0.0f, 0.0f});
            Lanes z = Rotate(q, rotation.w, Lanes{0.0f, 0.0f, 1.0f, 0.0f});
            s.axis[0] = ToVector(x), s.axis[1] = ToVector(y), s.axis[2] = ToVector(z);
            s.half = Vector3::Scale(absScale, Abs(local.halfSize));
            Lanes ext =
                Fabs(x) * Splat(s.half.x) + Fabs(y) * Splat(s.half.y) + Fabs(z) * Splat(s.half.z);
            s.min = ToVector(center - ext);
            s.max = ToVector(center + ext);
            return s;
        }
        case Kind::Sphere:
            s.radius = std::fabs(local.radius) * std::max({absScale.x, absScale.y, absScale.z});
            break;
        case Kind::Capsule: {
            int d = std::clamp(local.direction, 0, 2);
            Vector3 unit;
            unit[d] = 1.0f;
            s.radius =
                std::fabs(local.radius) * std::max(absScale[(d + 1) % 3], absScale[(d + 2) % 3]);
            float halfSegment =
                std::max(0.0f, std::fabs(local.height) * absScale[d] * 0.5f - s.radius);
            Vector3 axis = rotation * unit;
            s.a = s.center - axis * halfSegment;
            s.b = s.center + axis * halfSegment;
            break;
        }
    }
    Vector3 r{s.radius, s.radius, s.radius};
    s.min = Vector3::Min(s.a, s.b) - r;
    s.max = Vector3::Max(s.a, s.b) + r;
    s.half = (s.max - s.min) * 0.5f;
    return s;
}

bool Shape::ContainsPoint(Vector3 p, float tolerance) const {
    if (kind != Kind::Box) {
        Vector3 c = Vector3::LerpUnclamped(a, b, ClosestParamOnSegment(a, b, p));
        float r = radius + tolerance;
        return (p - c).sqrMagnitude() <= r * r;
    }
    return InsideBox(*this, p, tolerance);
}

bool Shape::Collide(const Shape& a, const Shape& b, Contact* contact) {
    if (!a.BoundsOverlap(b)) return false;
    bool boxA = a.kind == Kind::Box, boxB = b.kind == Kind::Box;
    if (boxA && boxB) return BoxBox(a, b, contact);
    if (!boxA && !boxB) return SweptBalls(a, b, contact);
    if (boxB) return SweptBallBox(a, b, contact);
    if (!SweptBallBox(b, a, contact)) return false;
    if (contact) *contact = Flipped(*contact);
    return true;
}
