#include "content/SwordContent.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/Sword.h"

namespace {
using Guard = SwordDescription::Guard;

constexpr int kStations = 16;
constexpr float kBladeGap = 0.04f;  // the blade begins this far ahead of the guard
// The hit box reaches this far above and below the blade: the blade swings at chest height and
// must still meet blocks and shields standing on the road.
constexpr float kHitHeight = 0.9f;
// Vertex alpha of the hilt's parts; see-through renderers read it as "not the blade".
constexpr float kHiltMark = 0.5f;

// One cross-section of the blade: edge and spine on x, the ridge between them.
struct Station {
    float z, edge, spine, thickness;
};

// Computes the section at fraction `u` of the length, 0 at the guard and 1 at the point. The
// results are relative to the blade's own start; prong offset and hilt distance are added by the
// callers.
Station StationAt(const SwordDescription& d, float u) {
    float length = std::max(d.length, 0.05f);
    // The lower limit keeps u / taper below from dividing by zero.
    float taper = Mathf::Clamp(d.taper, 0.05f, 1.0f);
    float tipStart = d.width * (1.0f + d.flare);
    // The body widens evenly up to the taper. The scimitar goes from 0.12 to 0.12 * 1.8 = 0.216,
    // and halfway there, at u 0.4 with taper 0.8, it is 0.168 wide.
    float body = u <= taper ? d.width + (tipStart - d.width) * (u / taper) : tipStart;
    float width = body;
    if (u > taper) {
        // `k` runs from 0 where the tip begins to 1 at the point. With a tipWidth the width
        // changes in a straight line; without one it follows a quarter ellipse, so at k 0.6 it is
        // still 0.8 of the full width and at k 1 it is zero.
        float k = taper < 1.0f ? (u - taper) / (1.0f - taper) : 1.0f;
        width = d.tipWidth > 0.0f ? tipStart + (d.tipWidth - tipStart) * k
                                  : tipStart * std::sqrt(std::max(0.0f, 1.0f - k * k));
    }
    // Growing with the square of u, the bend starts gently: the scimitar is off by 0.066 at the
    // middle and by 0.22 * 1.2 = 0.264 at the point.
    float centre = d.curve * length * u * u;
    // The sine makes three full waves over the body and returns to zero at the taper, so the wavy
    // part meets the tip without a step. For the flame the swing is 0.25 * 0.15 = 0.0375 to each
    // side.
    if (d.wave > 0.0f && u < taper)
        centre += d.wave * d.width * std::sin(u / taper * Mathf::PI * 6.0f);
    Station s;
    s.z = u * length;
    if (d.curve != 0.0f) {
        // A curved blade keeps its spine line and brings the edge up to it at the point.
        s.spine = centre + body * 0.5f;
        s.edge = s.spine - width;
    } else {
        // A straight blade narrows from both sides equally, which puts the point on the centre
        // line.
        s.spine = centre + width * 0.5f;
        s.edge = centre - width * 0.5f;
    }
    // Thickness falls evenly to half at the point, 0.09 to 0.045 for the crystal. The lower limit
    // keeps the upper and lower faces apart on very thin blades.
    s.thickness = std::max(d.thickness * (1.0f - 0.5f * u), 0.006f);
    return s;
}

// Spaces the prongs 1.8 widths apart around the middle: three claws 0.05 wide stand at -0.09, 0
// and 0.09, and a single prong stays at 0.
float ProngOffset(const SwordDescription& d, int prong) {
    return (static_cast<float>(prong) - 0.5f * static_cast<float>(d.prongs - 1)) * d.width * 1.8f;
}

// The blade's extent across, over every station and prong.
void BladeSpan(const SwordDescription& d, float& minX, float& maxX) {
    // Starting from the infinities lets the first section set both limits, including when the
    // whole blade lies on one side of zero.
    minX = INFINITY;
    maxX = -INFINITY;
    for (int p = 0; p < std::max(d.prongs, 1); ++p)
        for (int i = 0; i <= kStations; ++i) {
            Station s = StationAt(d, static_cast<float>(i) / kStations);
            minX = std::min(minX, s.edge + ProngOffset(d, p));
            maxX = std::max(maxX, s.spine + ProngOffset(d, p));
        }
}

// A quad facing away from `inside`, whatever order its corners come in.
void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 inside,
          Color color) {
    Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    // When the first three corners coincide or lie in one line, their cross product is near zero
    // and gives no direction, so the other triangle of the quad supplies it.
    if (n.sqrMagnitude() < 1e-14f) n = Vector3::Cross(p2 - p0, p3 - p0);
    Vector3 middle = (p0 + p1 + p2 + p3) * 0.25f;
    // A normal pointing towards `inside` means the winding is backwards, and the corners are then
    // passed in reverse.
    if (Vector3::Dot(n, middle - inside) < 0.0f)
        b.Quad(p3, p2, p1, p0, color);
    else
        b.Quad(p0, p1, p2, p3, color);
}

// Adds one prong as a tube with a diamond-shaped section. Only the previous and the next ring of
// corners are held at a time, and x0 and z0 move the whole prong.
void Blade(MeshBuilder& b, const SwordDescription& d, float x0, float z0) {
    auto corners = [&](const Station& s, Vector3 out[4]) {
        // The ridge lies 35% of the way from spine to edge, which gives the edge side the longer
        // slope. On a section 0.32 wide it is 0.112 from the spine and 0.208 from the edge.
        float ridge = s.spine - (s.spine - s.edge) * 0.35f;
        float z = z0 + s.z;
        // The corners go round the section as edge, top ridge, spine, bottom ridge. The colour
        // choice below depends on this order: sides 0 and 3 are the two that touch the edge.
        out[0] = {x0 + s.edge, 0.0f, z};
        out[1] = {x0 + ridge, s.thickness * 0.5f, z};
        out[2] = {x0 + s.spine, 0.0f, z};
        out[3] = {x0 + ridge, -s.thickness * 0.5f, z};
    };
    Station first = StationAt(d, 0.0f);
    Vector3 prev[4], next[4];
    corners(first, prev);
    Vector3 inside{x0 + (first.edge + first.spine) * 0.5f, 0.0f, z0 - 1.0f};
    // Adding 2 to a point one unit behind the root gives one a unit ahead of it, inside the
    // blade's length, so this cap faces back towards the hilt.
    Face(b, prev[0], prev[1], prev[2], prev[3], inside + Vector3{0, 0, 2.0f}, d.blade);
    for (int i = 1; i <= kStations; ++i) {
        Station s = StationAt(d, static_cast<float>(i) / kStations);
        corners(s, next);
        // Midway between edge and spine of both rings, this point lies within the segment, so all
        // four sides turn outwards from it.
        Vector3 centre = (prev[0] + prev[2] + next[0] + next[2]) * 0.25f;
        for (int k = 0; k < 4; ++k) {
            int j = (k + 1) % 4;
            // The faces on the edge side are ground bright; the others show the blade.
            Color c = (k == 0 || k == 3) ? d.edge : d.blade;
            Face(b, prev[k], prev[j], next[j], next[k], centre, c);
        }
        // Each segment starts from the very corners the last one ended on, which leaves no gaps
        // between them.
        std::copy(next, next + 4, prev);
    }
    // A blunt tip ends in an open section that needs a cap. The reference point one unit back
    // makes the cap face forwards.
    if (d.tipWidth > 0.0f) {
        Vector3 before{(prev[0].x + prev[2].x) * 0.5f, 0.0f, prev[0].z - 1.0f};
        Face(b, prev[0], prev[1], prev[2], prev[3], before, d.blade);
    }
}

void Hilt(MeshBuilder& b, const SwordDescription& d, float hiltZ) {
    float minX, maxX;
    BladeSpan(d, minX, maxX);
    float span = maxX - minX;
    // The hilt's vertices are marked: a grown hilt thins out (see MeshRenderer::seeThrough).
    const Color guard = d.guardColor.WithAlpha(kHiltMark), grip = d.grip.WithAlpha(kHiltMark);
    Quaternion alongBack = Quaternion::FromToRotation(Vector3::up(), Vector3::back());
    Quaternion alongForward = Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
    switch (d.guard) {
        case Guard::None:
            break;
        case Guard::Cross:
            b.Box({0, 0, hiltZ}, {span + 0.22f, 0.06f, 0.06f}, guard);
            b.Box({-(span * 0.5f + 0.12f), 0, hiltZ}, {0.05f, 0.08f, 0.08f}, guard);
            b.Box({span * 0.5f + 0.12f, 0, hiltZ}, {0.05f, 0.08f, 0.08f}, guard);
            break;
        case Guard::Disc:
            b.SetFrame({0, 0, hiltZ - 0.015f}, alongForward);
            b.Cylinder({}, std::max(span * 0.75f, 0.1f), 0.03f, 10, guard);
            b.ResetFrame();
            break;
        case Guard::Bow:
            b.Box({0, 0, hiltZ}, {span + 0.12f, 0.05f, 0.05f}, guard);
            // The knuckle bow runs on the edge side, from the guard to the pommel.
            b.Box({-0.1f, 0, hiltZ - d.gripLength * 0.5f}, {0.025f, 0.03f, d.gripLength}, guard);
            b.Box({-0.05f, 0, hiltZ - d.gripLength}, {0.1f, 0.03f, 0.03f}, guard);
            break;
        case Guard::Cup:
            b.SetFrame({0, 0, hiltZ - 0.03f}, Quaternion::identity(), {1.0f, 1.0f, 0.55f});
            b.Sphere({}, 0.11f, 4, 10, guard);
            b.ResetFrame();
            b.Box({0, 0, hiltZ + 0.01f}, {0.3f, 0.03f, 0.03f}, guard);
            break;
        case Guard::Block:
            b.Box({(minX + maxX) * 0.5f, 0, hiltZ}, {span + 0.06f, 0.09f, 0.08f}, guard);
            break;
    }
    b.SetFrame({0, 0, hiltZ}, alongBack);
    b.Cylinder({}, 0.028f, d.gripLength, 8, grip);
    b.ResetFrame();
    b.Sphere({0, 0, hiltZ - d.gripLength}, 0.045f, 3, 8, guard);
}

}  // namespace

MeshData BuildSwordMesh(const SwordDescription& d) {
    MeshBuilder b;
    // The guard stands reachStart ahead of the object's origin. For the claws that is 0.4, so
    // their blades run from 0.44 to 1.34.
    float hiltZ = d.reachStart;
    for (int p = 0; p < std::max(d.prongs, 1); ++p)
        Blade(b, d, ProngOffset(d, p), hiltZ + kBladeGap);
    Hilt(b, d, hiltZ);
    return b.Build();
}

Template MakeSwordTemplate(const SwordDescription& d) {
    std::string meshId = "sword/" + d.mesh;
    MeshLibrary::Add({meshId, [d] { return BuildSwordMesh(d); }});
    MaterialRef material = MakeMaterial(meshId, d.tint);
    material->glossiness = 0.8f;
    return Template(d.id, [d, meshId, material](Transform* parent) {
        GameObject* root = NewObject(d.id, parent);
        auto* sword = root->AddComponent<Sword>();
        sword->id = d.id;
        sword->image = d.image.empty() ? meshId : d.image;
        sword->isFree = d.isFree;
        sword->onlyRV = d.onlyRV;
        sword->isFirst = d.isFirst;
        sword->power = d.power;
        sword->isHand = d.isHand;
        auto* body = root->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        body->mass = 2.0f;

        GameObject* model = NewObject("model", root->transform());
        auto* renderer = model->AddComponent<MeshRenderer>();
        renderer->mesh = meshId;
        renderer->material = material;
        // No shadow: held at chest height its blob lies off to the side, away from the feet.
        renderer->castShadow = false;
        renderer->seeThrough = true;
        // The bounds are read from the mesh when a sword wakes (Sword::Awake): the shops'
        // prototypes of every sword never do, so no mesh is built before one is drawn.

        float minX, maxX;
        BladeSpan(d, minX, maxX);
        float bladeMid = d.reachStart + kBladeGap + d.length * 0.5f;
        auto* box = model->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setCenter({(minX + maxX) * 0.5f, 0.0f, bladeMid});
        box->setSize({std::max(maxX - minX, 0.18f), kHitHeight, d.length});
        auto* solid = model->AddComponent<BoxCollider>();
        solid->setEnabled(false);
        float back = d.reachStart - d.gripLength;
        float front = d.reachStart + kBladeGap + d.length;
        solid->setCenter({(minX + maxX) * 0.5f, 0.0f, (back + front) * 0.5f});
        solid->setSize(
            {std::max(maxX - minX, 0.06f), std::max(d.thickness * 2.0f, 0.06f), front - back});

        sword->model = renderer;
        sword->body = body;
        sword->box = box;
        sword->solid = solid;
        return root;
    });
}
