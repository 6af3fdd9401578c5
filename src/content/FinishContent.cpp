#include "content/FinishContent.h"

#include <string>

#include "content/LevelContent.h"
#include "content/Spawn.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "runner/Backpack.h"
#include "runner/Finish.h"
#include "runner/PieceCollector.h"
#include "runner/ScoreFactor.h"

namespace {
// A block is a slab 2.4 wide, just under 0.2 high and 1 deep, split down the middle. Its origin
// is at the bottom of its front face (towards the runner), so the label placed just past a block
// stands in front of the tower rather than inside it.
constexpr float halfWidth = 1.2f;
constexpr float slabHeight = 0.19f;
constexpr float slabDepth = 1.0f;
constexpr float faceGap = 0.06f;  // the slab starts this far behind the origin

enum class Look { Plain, Ore, Blood };

const char* LookName(Look look) {
    switch (look) {
        case Look::Ore:
            return "ore";
        case Look::Blood:
            return "blood";
        default:
            return "plain";
    }
}

std::string HalfMesh(Look look, bool left) {
    return std::string("finish/") + LookName(look) + (left ? "-left" : "-right");
}

// Vertex colours multiply the renderer's colour: plain blocks are white here and take the
// gradient's colour, ore and blood blocks carry their own colours on a white material.
MeshData Half(Look look, bool left) {
    const float side = left ? -1.0f : 1.0f;
    auto at = [side](float x, float y, float z) { return Vector3{side * x, y, faceGap + z}; };
    MeshBuilder b;
    const Color body = look == Look::Ore     ? Color::Hex(0x6B6F7A)
                       : look == Look::Blood ? Color::Hex(0x8E1B2A)
                                             : Color::white();
    b.Box(at(halfWidth * 0.5f, slabHeight * 0.5f, slabDepth * 0.5f),
          {halfWidth, slabHeight, slabDepth}, body);
    // A darker lip along the front bottom, so each block of the tower reads on its own.
    const Color lip =
        look == Look::Plain ? Color(0.72f, 0.72f, 0.72f) : (body * 0.7f).WithAlpha(1.0f);
    b.Box(at(halfWidth * 0.5f, 0.02f, -0.005f), {halfWidth, 0.04f, 0.02f}, lip);
    if (look == Look::Plain) {
        // A bright rim on the front top edge.
        b.Box(at(halfWidth * 0.5f, slabHeight - 0.015f, -0.005f), {halfWidth, 0.03f, 0.02f},
              Color(1.0f, 1.0f, 1.0f));
    } else if (look == Look::Ore) {
        const Color gold = Color::Hex(0xFFC93C), glint = Color::Hex(0xFFF1A8);
        const float spots[][3] = {{0.25f, 0.09f, 0.0f},
                                  {0.7f, 0.12f, 0.0f},
                                  {1.0f, 0.07f, 0.0f},
                                  {0.45f, slabHeight, 0.35f},
                                  {0.9f, slabHeight, 0.65f}};
        for (int i = 0; i < 5; ++i) {
            const float* s = spots[i];
            b.Box(at(s[0], s[1], s[2]), {0.12f, 0.09f, 0.08f}, i % 2 ? glint : gold);
        }
    } else {
        // Marbled meat: pale streaks on the front and a bone end at the outer side.
        const Color fat = Color::Hex(0xF2B8B5), bone = Color::Hex(0xF5EEDC);
        b.Box(at(0.35f, 0.11f, -0.01f), {0.4f, 0.025f, 0.02f}, fat);
        b.Box(at(0.8f, 0.06f, -0.01f), {0.35f, 0.02f, 0.02f}, fat);
        b.Box(at(halfWidth - 0.02f, slabHeight * 0.5f, slabDepth * 0.5f), {0.08f, 0.12f, 0.16f},
              bone);
    }
    return b.Build();
}

// A platform for the run-out and the tower, with raised edges.
MeshData Floor() {
    MeshBuilder b;
    b.Box({0, -0.25f, 3.0f}, {9.0f, 0.5f, 10.0f});
    const Color edge = Color(0.8f, 0.8f, 0.8f);
    b.Box({-4.35f, 0.15f, 3.0f}, {0.3f, 0.3f, 10.0f}, edge);
    b.Box({4.35f, 0.15f, 3.0f}, {0.3f, 0.3f, 10.0f}, edge);
    // The tower's footprint, a shade darker.
    b.Box({0, 0.005f, 3.0f + faceGap + 0.5f}, {2.8f, 0.01f, 1.4f}, Color(0.86f, 0.86f, 0.86f));
    return b.Build();
}

// Hot at the far end of the row (the highest values), cool at X0 where the runner starts.
Gradient RowGradient() {
    return Gradient({{Color::Hex(0xFF1F5A), 0.0f},
                     {Color::Hex(0xFF6A2B), 0.2f},
                     {Color::Hex(0xFFC02E), 0.4f},
                     {Color::Hex(0x9BE14A), 0.6f},
                     {Color::Hex(0x23C7B5), 0.8f},
                     {Color::Hex(0x3A7BFF), 1.0f}});
}

struct Materials {
    MaterialRef plain, special;
};

MeshRenderer* AddRenderer(GameObject* object, const std::string& mesh,
                          const MaterialRef& material) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
    renderer->castShadow = true;
    return renderer;
}

// One block; about one in ten is ore and one in twelve blood, drawn from the level's generator
// so a level's row always comes out the same.
GameObject* MakeBlock(Transform* parent, const Materials& m) {
    GameObject* object = NewObject("factor", parent);
    auto* block = object->AddComponent<ScoreFactor>();
    block->height = 0.2f;
    block->gradient = RowGradient();
    float v = Random::value();
    Look look = v < 0.1f ? Look::Ore : v < 0.18f ? Look::Blood : Look::Plain;
    block->isOre = look == Look::Ore;
    block->isBlood = look == Look::Blood;
    for (bool left : {true, false}) {
        GameObject* half = NewObject(left ? "left" : "right", object->transform());
        AddRenderer(half, HalfMesh(look, left), look == Look::Plain ? m.plain : m.special);
        auto* collider = half->AddComponent<BoxCollider>();
        collider->setCenter(
            {(left ? -0.5f : 0.5f) * halfWidth, slabHeight * 0.5f, faceGap + slabDepth * 0.5f});
        collider->setSize({halfWidth, slabHeight, slabDepth});
        auto* body = half->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        (left ? block->left : block->right) = body;
    }
    return object;
}

GameObject* MakeFinish(Transform* parent, const SpawnParams& params, const ThemeMaterials& theme,
                       const Materials& /*m*/, const Template& factor) {
    GameObject* object = NewObject("finish", parent);
    auto* finish = object->AddComponent<Finish>();
    const std::string& type = params.Text("type");
    finish->type = type == "throw"   ? FinishType::Throw
                   : type == "build" ? FinishType::Build
                                     : FinishType::Slice;

    GameObject* floor = NewObject("floor", object->transform());
    AddRenderer(floor, "finish/platform", theme.road)->castShadow = false;
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->setCenter({0, -0.25f, 3.0f});
    ground->setSize({9.0f, 0.5f, 10.0f});
    ground->setMeetsTriggers(false);

    // The row stands as a tower ahead of the runner: X0 on top, met first.
    GameObject* row = NewObject("factors", object->transform());
    row->transform()->setLocalPosition({0, 0, 3.0f});
    finish->factorsParent = row->transform();
    finish->factorTemplate = factor;

    GameObject* label = NewObject("label", object->transform());
    label->transform()->setLocalPosition({0, 0.5f, 2.4f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "X0";
    text->size = 0.9f;
    text->bold = true;
    text->color = Color::white();
    // Read from every finish camera, also where it lies past the last block on the floor.
    text->faceCamera = true;
    text->rise = 0.5f;
    text->outline = Color::Hex(0x14182e, 0.85f);
    finish->factorText = text;

    SpawnParams at;
    at.position = {0, 0, -1.5f};
    Spawn::Make("finishline", object->transform(), at);
    return object;
}
}  // namespace

std::vector<MeshEntry> FinishMeshEntries() {
    std::vector<MeshEntry> out;
    for (Look look : {Look::Plain, Look::Ore, Look::Blood})
        for (bool left : {true, false})
            out.push_back({HalfMesh(look, left), [look, left] { return Half(look, left); }});
    out.push_back({"finish/platform", Floor});
    return out;
}

Spawn::Factory MakeFinishFactory(const ThemeMaterials& theme) {
    Materials m;
    m.plain = MakeMaterial("factor", Color::white());
    m.plain->emission = 0.15f;
    m.plain->glossiness = 0.45f;
    m.special = MakeMaterial("factor special", Color::white());
    m.special->glossiness = 0.35f;
    Template factor("finish/factor", [m](Transform* parent) { return MakeBlock(parent, m); });
    return [theme, m, factor](Transform* parent, const SpawnParams& params) {
        return MakeFinish(parent, params, theme, m, factor);
    };
}

void BuildBackpack() {
    WakeScope wake;
    GameObject* pack = NewObject("Backpack");
    auto* backpack = pack->AddComponent<Backpack>();

    GameObject* catcher = NewObject("PieceCollector");
    auto* body = catcher->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    auto* box = catcher->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setEnabled(false);
    // Wide enough for the outer lanes, reaching ahead to where the blade meets the blocks.
    box->setCenter({0, 1.2f, 0.8f});
    box->setSize({8.0f, 3.6f, 4.0f});
    auto* collector = catcher->AddComponent<PieceCollector>();
    collector->backpack = backpack;
    collector->box = box;
}
