#include "content/ItemPlaceholders.h"

#include <cstdlib>

#include "content/LevelContent.h"
#include "content/LevelMeshes.h"
#include "level/Box.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "runner/Finish.h"
#include "runner/ScoreFactor.h"

namespace {
MeshRenderer* AddRenderer(GameObject* object, const std::string& mesh, MaterialRef material) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    renderer->castShadow = true;
    return renderer;
}

BoxCollider* AddTrigger(GameObject* object, Vector3 center, Vector3 size) {
    auto* collider = object->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->center = center;
    collider->size = size;
    return collider;
}

GameObject* MakePlaceholder(const std::string& kind, Transform* parent, const SpawnParams& params) {
    GameObject* object = NewObject(kind, parent);
    object->tag = "Placeholder";
    auto* holder = object->AddComponent<ItemPlaceholder>();
    holder->kind = kind;
    holder->params = params;
    return object;
}

GameObject* MakeLabel(Transform* parent, const std::string& text, Vector3 at) {
    GameObject* label = NewObject("label", parent);
    label->transform()->setLocalPosition(at);
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->size = 0.6f;
    return label;
}

// Authored levels may fix a gate ("add=1 value=10") to teach it; the draw is made all the same.
void ApplyAuthoredGate(const SpawnParams& params, bool& isAdd, int& value) {
    if (params.Has("add")) isAdd = params.Flag("add");
    if (params.Has("value")) value = params.Int("value", value);
}

bool DescribeGate(const GameObject& object, SpawnInfo& info) {
    auto* holder = object.GetComponent<ItemPlaceholder>();
    if (!holder) return false;
    info.isGate = true;
    info.isAdd = holder->isAdd;
    info.value = holder->value;
    return true;
}

struct Materials {
    ThemeMaterials theme;
    MaterialRef gate, minus, frame, grow;
};

void RegisterBlocks(const Materials& m) {
    Spawn::Register("cut", [m](Transform* parent, const SpawnParams& params) {
        GameObject* block = MakePlaceholder("cut", parent, params);
        AddRenderer(block, BoxShapes().front(), m.theme.box);
        AddTrigger(block, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
        return block;
    });
    Spawn::Register("carve", [m](Transform* parent, const SpawnParams& params) {
        GameObject* block = MakePlaceholder("carve", parent, params);
        AddRenderer(block, BoxShapes().front(), m.theme.cut);
        AddTrigger(block, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
        return block;
    });
    // The box itself is ours: it only chooses which block shows and in which shape.
    Spawn::Register("box", [](Transform* parent, const SpawnParams& params) {
        GameObject* object = NewObject("box", parent);
        auto* box = object->AddComponent<Box>();
        box->shapes = BoxShapes();
        box->cut = Spawn::Make("cut", object->transform(), params);
        box->carve = Spawn::Make("carve", object->transform(), params);
        for (GameObject* block : {box->cut, box->carve}) {
            if (!block) continue;
            block->transform()->setLocalPosition(Vector3::zero());
            block->transform()->setLocalRotation(Quaternion::identity());
            if (auto* renderer = block->GetComponent<MeshRenderer>())
                box->filters.push_back(renderer);
        }
        return object;
    });
}

void RegisterGates(const Materials& m) {
    // Walk-through gate: the runner passes it in the centre.
    Spawn::Register(
        "door",
        [m](Transform* parent, const SpawnParams& params) {
            GameObject* gate = MakePlaceholder("door", parent, params);
            auto* holder = gate->GetComponent<ItemPlaceholder>();
            DrawGateValue(holder->isAdd, holder->value);
            ApplyAuthoredGate(params, holder->isAdd, holder->value);
            AddRenderer(gate, "gate/frame", m.frame);
            AddTrigger(gate, {0, 1.2f, 0}, {1.6f, 2.4f, 0.3f});
            GameObject* panel = NewObject("model", gate->transform());
            AddRenderer(panel, "gate/panel", holder->value < 0 ? m.minus : m.gate);
            MakeLabel(gate->transform(), GateLabel(holder->isAdd, holder->value),
                      {0, 1.3f, -0.05f});
            return gate;
        },
        DescribeGate);
    // Sliced gate: the sword cuts it wherever it stands.
    Spawn::Register(
        "multiplier",
        [m](Transform* parent, const SpawnParams& params) {
            GameObject* gate = MakePlaceholder("multiplier", parent, params);
            auto* holder = gate->GetComponent<ItemPlaceholder>();
            DrawGateValue(holder->isAdd, holder->value);
            ApplyAuthoredGate(params, holder->isAdd, holder->value);
            AddTrigger(gate, {0, 1.05f, 0}, {1.3f, 2.1f, 0.3f});
            const MaterialRef& look = holder->value < 0 ? m.minus : m.gate;
            for (const char* half : {"upper", "lower"}) {
                GameObject* part = NewObject(half, gate->transform());
                AddRenderer(part, std::string("gate/") + half, look);
                part->AddComponent<Rigidbody>()->isKinematic = true;
            }
            MakeLabel(gate->transform(), GateLabel(holder->isAdd, holder->value), {0, 1.1f, -0.1f});
            return gate;
        },
        DescribeGate);
    Spawn::Register("grow", [m](Transform* parent, const SpawnParams& params) {
        GameObject* pickup = MakePlaceholder("grow", parent, params);
        AddRenderer(pickup, "item/grow", m.grow);
        AddTrigger(pickup, {0, 1.0f, 0}, {0.6f, 1.4f, 0.6f});
        return pickup;
    });
}

void RegisterObstacles(const Materials& m) {
    Spawn::Register("shield", [m](Transform* parent, const SpawnParams& params) {
        GameObject* shield = MakePlaceholder("shield", parent, params);
        AddRenderer(shield, "shield/wall", m.theme.obstacle);
        AddTrigger(shield, {0, 0.8f, 0}, {1.4f, 1.6f, 0.3f});
        return shield;
    });
    // type=horizontal|vertical|gate|spin|prop, time=, amplitude=, right=; the motion itself is
    // the moving shield's, set up when it starts.
    Spawn::Register("moveshield", [m](Transform* parent, const SpawnParams& params) {
        GameObject* shield = MakePlaceholder("moveshield", parent, params);
        const std::string& type = params.Text("type");
        if (type == "spin") {
            AddRenderer(shield, "shield/bar", m.theme.obstacle);
            AddTrigger(shield, {0, 0.9f, 0}, {3.0f, 0.3f, 0.3f});
        } else if (type == "prop") {
            AddRenderer(shield, "shield/prop", m.theme.obstacle);
            AddTrigger(shield, {0, 0, 0}, {1.6f, 1.6f, 0.3f});
        } else {
            AddRenderer(shield, "shield/wall", m.theme.obstacle);
            AddTrigger(shield, {0, 0.8f, 0}, {1.4f, 1.6f, 0.3f});
        }
        return shield;
    });
}

void RegisterFinish(const Materials& m) {
    Spawn::Register("finishline", [](Transform* parent, const SpawnParams& params) {
        GameObject* line = MakePlaceholder("finishline", parent, params);
        auto* renderer = line->AddComponent<MeshRenderer>();
        renderer->mesh = "finish/line";
        renderer->material = MakeMaterial("finishline", Color::white());
        AddTrigger(line, {0, 1.0f, 0}, {9.0f, 2.0f, 0.5f});
        return line;
    });
    // The factor row stands as a tower in front of the runner; value 0 on top, met first.
    Template factor("finish/factor", [m](Transform* parent) {
        GameObject* object = NewObject("factor", parent);
        auto* block = object->AddComponent<ScoreFactor>();
        block->gradient = Gradient({{Color::Hex(0xE84A5F), 0.0f},
                                    {Color::Hex(0xFFCC5C), 0.5f},
                                    {Color::Hex(0x58C9B9), 1.0f}});
        for (int side = 0; side < 2; ++side) {
            GameObject* half = NewObject(side == 0 ? "left" : "right", object->transform());
            half->transform()->setLocalRotation(Quaternion::Euler(0, side == 0 ? 180.0f : 0.0f, 0));
            AddRenderer(half, "finish/half", m.frame);
            auto* collider = half->AddComponent<BoxCollider>();
            collider->center = {0.6f, 0.1f, 0};
            collider->size = {1.2f, 0.19f, 1.0f};
            auto* body = half->AddComponent<Rigidbody>();
            body->isKinematic = true;
            (side == 0 ? block->left : block->right) = body;
        }
        return object;
    });
    Spawn::Register("finish", [m, factor](Transform* parent, const SpawnParams& params) {
        GameObject* object = NewObject("finish", parent);
        auto* finish = object->AddComponent<Finish>();
        const std::string& type = params.Text("type");
        finish->type = type == "throw"   ? FinishType::Throw
                       : type == "build" ? FinishType::Build
                                         : FinishType::Slice;
        GameObject* floor = NewObject("floor", object->transform());
        AddRenderer(floor, "finish/floor", m.theme.road);
        auto* ground = floor->AddComponent<BoxCollider>();
        ground->center = {0, -0.25f, 3.0f};
        ground->size = {9.0f, 0.5f, 10.0f};
        GameObject* row = NewObject("factors", object->transform());
        row->transform()->setLocalPosition({0, 0, 3.0f});
        finish->factorsParent = row->transform();
        finish->factorTemplate = factor;
        finish->factorText =
            MakeLabel(object->transform(), "X0", {0, 0.5f, 2.4f})->GetComponent<TextMesh>();
        SpawnParams at;
        at.position = {0, 0, -1.5f};
        Spawn::Make("finishline", object->transform(), at);
        return object;
    });
}
}  // namespace

void DrawGateValue(bool& isAdd, int& value) {
    isAdd = Random::value() > 0.4f;
    value = Random::Range(-4, 5);
    if (std::abs(value) <= 1) value = Random::value() > 0.5f ? 2 : -2;
    if (isAdd) value *= 5;
}

std::string GateLabel(bool isAdd, int value) {
    if (isAdd) return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
    return value > 0 ? "\u00D7" + std::to_string(value) : "\u00F7" + std::to_string(-value);
}

void RegisterLevelSpawns(const ThemeMaterials& theme) {
    Materials m;
    m.theme = theme;
    m.gate = MakeMaterial("gate", Color::Hex(0x3FA7F5, 0.55f));
    m.gate->transparent = true;
    m.minus = MakeMaterial("gate minus", Color::Hex(0xF2545B, 0.55f));
    m.minus->transparent = true;
    m.frame = MakeMaterial("gate frame", Color::Hex(0xF4F1EA));
    m.grow = MakeMaterial("grow", Color::Hex(0xFFD166));
    m.grow->emission = 0.3f;
    RegisterBlocks(m);
    RegisterGates(m);
    RegisterObstacles(m);
    RegisterFinish(m);
}
