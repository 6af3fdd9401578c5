/*
 * Registers the spawn entries for the box and the finish, then adds the track items by calling
 * RegisterItemSpawns. A box makes a cut and a carve block as children and gathers their renderers;
 * a finish builds its floor, a template for the factor row, a label and a finish line. The
 * children are requested from Spawn by name when the parent is made, not when it is registered, so
 * the parents can be registered before the items they use.
 */
#include "content/ItemPlaceholders.h"

#include "content/ItemContent.h"
#include "content/LevelContent.h"
#include "content/LevelMeshes.h"
#include "level/Box.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "runner/Finish.h"
#include "runner/ScoreFactor.h"

namespace {
// Unlike the helper of the same name in ItemContent.cpp, this one does not fill the renderer's
// bounds and so does not look the mesh up.
MeshRenderer* AddRenderer(GameObject* object, const std::string& mesh, MaterialRef material) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    renderer->castShadow = true;
    return renderer;
}

GameObject* MakeLabel(Transform* parent, const std::string& text, Vector3 at) {
    GameObject* label = NewObject("label", parent);
    label->transform()->setLocalPosition(at);
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->size = 0.6f;
    return label;
}

struct Materials {
    ThemeMaterials theme;
    MaterialRef frame;
};

// The box itself is ours: it only chooses which block shows and in which shape. The blocks are
// the items' ("cut" and "carve").
void RegisterBox() {
    Spawn::Register("box", [](Transform* parent, const SpawnParams& params) {
        GameObject* object = NewObject("box", parent);
        auto* box = object->AddComponent<Box>();
        box->shapes = BoxShapes();
        box->cut = Spawn::Make("cut", object->transform(), params);
        box->carve = Spawn::Make("carve", object->transform(), params);
        // A block that could not be made is skipped and its pointer stays null. With both present,
        // filters receives the cut's lower and upper renderers, then the carve's one.
        for (GameObject* block : {box->cut, box->carve}) {
            if (!block) continue;
            // The blocks were made with the box's own params, which can hold a position, so their
            // local pose is reset to keep them on the box's origin.
            block->transform()->setLocalPosition(Vector3::zero());
            block->transform()->setLocalRotation(Quaternion::identity());
            AddShapeHolders(block, box->filters);
        }
        return object;
    });
}

void RegisterFinish(const Materials& m) {
    // The factor row stands as a tower in front of the runner; value 0 on top, met first.
    Template factor("finish/factor", [m](Transform* parent) {
        GameObject* object = NewObject("factor", parent);
        auto* block = object->AddComponent<ScoreFactor>();
        block->gradient = Gradient({{Color::Hex(0xE84A5F), 0.0f},
                                    {Color::Hex(0xFFCC5C), 0.5f},
                                    {Color::Hex(0x58C9B9), 1.0f}});
        // One half mesh serves both sides: the left child is turned by 180 degrees, so its
        // collider centre at x 0.6 lands at -0.6. The two colliders, each 1.2 wide, meet at 0 and
        // span -1.2 to 1.2.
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
        // A missing or unknown type falls through to Slice, without a warning.
        finish->type = type == "throw"   ? FinishType::Throw
                       : type == "build" ? FinishType::Build
                                         : FinishType::Slice;
        GameObject* floor = NewObject("floor", object->transform());
        AddRenderer(floor, "finish/floor", m.theme.road);
        auto* ground = floor->AddComponent<BoxCollider>();
        // The floor's top is level with the ground, since -0.25 plus half of 0.5 is 0. It runs
        // from z -2 to 8, so the finish line at -1.5 and the factor row at 3 both stand on it.
        ground->center = {0, -0.25f, 3.0f};
        ground->size = {9.0f, 0.5f, 10.0f};
        GameObject* row = NewObject("factors", object->transform());
        row->transform()->setLocalPosition({0, 0, 3.0f});
        finish->factorsParent = row->transform();
        finish->factorTemplate = factor;
        finish->factorText =
            MakeLabel(object->transform(), "X0", {0, 0.5f, 2.4f})->GetComponent<TextMesh>();
        // Fresh params keep the finish's own position and type from being passed on to the line.
        SpawnParams at;
        at.position = {0, 0, -1.5f};
        Spawn::Make("finishline", object->transform(), at);
        return object;
    });
}
}  // namespace

void RegisterLevelSpawns(const ThemeMaterials& theme) {
    Materials m;
    m.theme = theme;
    m.frame = MakeMaterial("gate frame", Color::Hex(0xF4F1EA));
    // m must be complete before RegisterFinish, whose lambdas keep copies of it.
    RegisterBox();
    RegisterFinish(m);
    RegisterItemSpawns(theme);
}
