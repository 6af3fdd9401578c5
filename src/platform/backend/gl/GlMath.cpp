/*
 * Builds the matrices that take a point from model to world, camera and clip space, and multiplies
 * them. Points are columns, so a product applies its right factor first: Perspective * View * TRS.
 * View takes its rotation from TRS and then writes its own translation.
 */
#include "platform/backend/gl/GlMath.h"

#include <cmath>

#include "platform/math/Mathf.h"

Mat4 Mat4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Mat4 out;
    // Each column is where one scaled axis lands after the turn, so scale applies before rotation.
    Vector3 cols[3] = {r * Vector3{s.x, 0, 0}, r * Vector3{0, s.y, 0}, r * Vector3{0, 0, s.z}};
    for (int c = 0; c < 3; ++c) {
        out.m[c * 4 + 0] = cols[c].x;
        out.m[c * 4 + 1] = cols[c].y;
        out.m[c * 4 + 2] = cols[c].z;
        out.m[c * 4 + 3] = 0;
    }
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::View(Vector3 t, Quaternion r) {
    Quaternion inv = Quaternion::Inverse(r.normalized());
    Mat4 out = TRS({}, inv, Vector3::one());
    // The camera's own position has to land on the origin: inv * t + inv * (-t) = 0.
    Vector3 p = inv * (-t);
    out.m[12] = p.x;
    out.m[13] = p.y;
    out.m[14] = p.z;
    return out;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 out;
    float k = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    for (float& v : out.m) v = 0;
    out.at(0, 0) = k / (aspect > 1e-6f ? aspect : 1.0f);
    out.at(1, 1) = k;
    // Takes z from n..f to -1..1 after the divide by w = z. With n = 1 and f = 3 the terms are 2
    // and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    out.at(2, 2) = (f + n) / (f - n);
    out.at(2, 3) = -2 * f * n / (f - n);
    out.at(3, 2) = 1;
    return out;
}

Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 out;
    out.at(0, 0) = 2 / (r - l);
    out.at(1, 1) = 2 / (t - b);
    out.at(2, 2) = 2 / (f - n);
    out.at(0, 3) = -(r + l) / (r - l);
    out.at(1, 3) = -(t + b) / (t - b);
    out.at(2, 3) = -(f + n) / (f - n);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
            out.at(r, c) = s;
        }
    return out;
}

Vector3 Mat4::MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

void Mat4::Project(Vector3 p, float out[4]) const {
    for (int r = 0; r < 4; ++r)
        out[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
}
