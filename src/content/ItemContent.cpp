/*
 * Builds the track items that a level spawns. Each maker creates a root object, adds its item
 * component, attaches the renderers, triggers and bodies, and hands the component the parts it
 * works with. The helpers read mesh sizes through MeshBounds, so a mesh must be registered before
 * an item that uses it is made. Materials come ready-made from MakeItemLooks, and the describe
 * functions read a finished gate back.
 */
#include "content/ItemContent.h"

#include "content/ItemMeshes.h"
#include "content/LevelContent.h"
#include "content/LevelMeshes.h"
#include "content/Spawn.h"
#include "items/Carve.h"
#include "items/Cut.h"
#include "items/Door.h"
#include "items/FinishLine.h"
#include "items/Grow.h"
#include "items/MeshParts.h"
#include "items/MoveShield.h"
#include "items/Multiplier.h"
#include "items/Shield.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"

namespace {
// Gate values are white in a dark ring: they read on their pane, on the frame they grow over
// while the runner passes, and against the sky.
constexpr Color kLabelRing = Color::Hex(0x14182e, 0.85f);

// Transparency follows from alpha: the sliced gates leave it at 1 and stay opaque, while the panes
// pass 0.6 and become see-through.
MaterialRef Bright(const char* name, unsigned rgb, float alpha = 1.0f) {
    MaterialRef m = MakeMaterial(name, Color::Hex(rgb, alpha));
    m->transparent = alpha < 1.0f;
    m->emission = 0.15f;  // gates read from afar, even on a dark palette
    m->glossiness = 0.5f;
    return m;
}

// The bounds are those of this mesh at this moment; assigning another mesh to the renderer later
// does not pass through here. Material may be null if the caller sets it afterwards, as MakeDoor
// does.
MeshRenderer* AddRenderer(GameObject* object, const std::string& mesh, MaterialRef material) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    renderer->castShadow = true;
    MeshBounds(mesh, renderer->boundsMin, renderer->boundsMax);
    return renderer;
}

// Size is the full extent, not half of it: the door's centre at 1.2 with a height of 2.4 spans y 0
// to 2.4.
BoxCollider* AddTrigger(GameObject* object, Vector3 center, Vector3 size) {
    auto* collider = object->AddComponent<BoxCollider>();
    collider->setIsTrigger(true);
    collider->setCenter(center);
    collider->setSize(size);
    return collider;
}

// Off until the item lets it take part; sized to the mesh it stands for.
MeshCollider* AddMeshCollider(GameObject* object, const std::string& mesh) {
    auto* collider = object->AddComponent<MeshCollider>();
    collider->setEnabled(false);
    Vector3 min, max;
    MeshBounds(mesh, min, max);
    collider->setMeshBounds(min, max);
    return collider;
}

Rigidbody* AddKinematicBody(GameObject* object) {
    auto* body = object->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    return body;
}

TextMesh* AddLabel(Transform* parent, Vector3 at, float size) {
    GameObject* label = NewObject("label", parent);
    label->transform()->setLocalPosition(at);
    auto* text = label->AddComponent<TextMesh>();
    text->size = size;
    return text;
}

// A lesson may fix a gate ("add=1 value=10"); the draw is made all the same, so the levels
// after it draw what they would have.
void FixGate(const SpawnParams& params, bool& isAdd, int& value) {
    // The two keys work independently: with value=10 alone, a gate drawn as a multiplying one
    // stays so and becomes times 10.
    if (params.Has("add")) isAdd = params.Flag("add");
    if (params.Has("value")) value = params.Int("value", value);
    // Tested outside the Has checks, so a drawn zero is replaced like a given one. Negative values
    // pass unchanged.
    if (value == 0) {
        Log::Warning("Gate: value=0 would change nothing; 2 is used");
        value = 2;
    }
}

template <typename Gate>
bool DescribeGate(const GameObject& object, SpawnInfo& info) {
    auto* gate = object.GetComponent<Gate>();
    if (!gate) return false;
    info.isGate = true;
    info.isAdd = gate->isAdd;
    info.value = gate->value;
    return true;
}

// Blocks show the first shape until the box picks one by level.
const std::string& DefaultShape() { return BoxShapes().front(); }
// Half of 1.1 is 0.55, so a block's trigger stands on its origin and spans y 0 to 1.1.
const Vector3 blockCenter{0, 0.55f, 0}, blockSize{1.0f, 1.1f, 1.0f};

}  // namespace

// The trigger sits on the root and each half is a child with its own body, renderer and collider,
// so the halves can part without dragging the trigger or each other.
GameObject* MakeCut(const ItemLooks& l, Transform* parent, const SpawnParams&) {
    GameObject* object = NewObject("cut", parent);
    auto* cut = object->AddComponent<Cut>();
    cut->coll = AddTrigger(object, blockCenter, blockSize);
    cut->boxInactive = l.theme.cut;
    // The lower renderer holds the whole block until the cut shows both halves.
    GameObject* lower = NewObject("lower", object->transform());
    cut->lowerBody = AddKinematicBody(lower);
    cut->lowerModel = AddRenderer(lower, DefaultShape(), l.theme.box);
    cut->lowerMesh = AddMeshCollider(lower, DefaultShape());
    GameObject* upper = NewObject("upper", object->transform());
    cut->upperBody = AddKinematicBody(upper);
    cut->upperModel = AddRenderer(upper, DefaultShape(), l.theme.box);
    // Both renderers hold the full block at the same spot, so leaving this one on would draw it
    // twice.
    cut->upperModel->enabled = false;
    cut->upperMesh = AddMeshCollider(upper, DefaultShape());
    return object;
}

// Needs one child where MakeCut needs two, because AddBlockParts makes a single carved mesh for a
// shape but two cut halves.
GameObject* MakeCarve(const ItemLooks& l, Transform* parent, const SpawnParams&) {
    GameObject* object = NewObject("carve", parent);
    auto* carve = object->AddComponent<Carve>();
    carve->coll = AddTrigger(object, blockCenter, blockSize);
    carve->carvedMaterial = l.theme.cut;
    GameObject* lower = NewObject("lower", object->transform());
    carve->lowerBody = AddKinematicBody(lower);
    carve->lowerRend = AddRenderer(lower, DefaultShape(), l.theme.box);
    carve->lowerColl = AddMeshCollider(lower, DefaultShape());
    return object;
}

GameObject* MakeDoor(const ItemLooks& l, Transform* parent, const SpawnParams& params) {
    GameObject* object = NewObject("door", parent);
    auto* door = object->AddComponent<Door>();
    AddRenderer(object, "item/door.frame", l.frame);
    door->coll = AddTrigger(object, {0, 1.2f, 0}, {1.5f, 2.4f, 0.3f});
    door->model = AddRenderer(NewObject("model", object->transform()), "item/door.panel", nullptr);
    // In front of the posts (their faces are at z -0.17) and no wider than the opening between
    // them, so no post ever hides the sign or a digit, straight on or from a curve.
    door->text = AddLabel(object->transform(), {0, 1.4f, -0.25f}, 0.85f);
    // The posts stand at x 0.9 and are 0.3 wide, so they reach in to 0.75 and leave 1.5 between
    // them; 1.35 keeps 0.075 free on each side.
    door->text->maxWidth = 1.35f;
    door->text->outline = kLabelRing;
    door->minus = l.minusPane;
    // FixGate has to follow the draw, which would otherwise overwrite the lesson's choice, and
    // precede the choice of material, which depends on isAdd. ShowValue goes last, when value,
    // plus and minus are all in place.
    door->DrawValue();
    FixGate(params, door->isAdd, door->value);
    door->plus = door->isAdd ? l.plusPane : l.timesPane;
    door->model->material = door->plus;
    door->ShowValue();
    return object;
}

// The gate is two halves from the start, cut from item/slice by one plane, so together they look
// whole and each already has its mesh, body and collider.
GameObject* MakeMultiplier(const ItemLooks& l, Transform* parent, const SpawnParams& params) {
    GameObject* object = NewObject("multiplier", parent);
    auto* gate = object->AddComponent<Multiplier>();
    gate->coll = AddTrigger(object, {0, 1.1f, 0}, {1.5f, 2.1f, 0.36f});
    gate->minus = l.minus;
    gate->DrawValue();
    FixGate(params, gate->isAdd, gate->value);
    gate->plus = gate->isAdd ? l.plus : l.times;
    const MaterialRef& look = gate->plus;
    struct Half {
        const char* name;
        Rigidbody** body;
        MeshRenderer** model;
        MeshCollider** mesh;
        const char* part;
    };
    for (const Half& h :
         {Half{"upper", &gate->upperBody, &gate->upperModel, &gate->upperMesh, MeshParts::upper},
          Half{"lower", &gate->lowerBody, &gate->lowerModel, &gate->lowerMesh, MeshParts::lower}}) {
        GameObject* half = NewObject(h.name, object->transform());
        // Must match the name ItemMeshEntries registers, which comes from the same MeshParts::Name
        // call; a differing base name would not be found.
        std::string mesh = MeshParts::Name("item/slice", h.part);
        *h.body = AddKinematicBody(half);
        *h.model = AddRenderer(half, mesh, look);
        *h.mesh = AddMeshCollider(half, mesh);
    }
    // Parented to the root rather than to a half, so the label does not travel with either piece.
    // It sits above the cut, which is at kSliceHeight, 1.05.
    gate->text = AddLabel(object->transform(), {0, 1.45f, -0.2f}, 0.95f);
    gate->text->maxWidth = 1.25f;
    gate->text->outline = kLabelRing;
    gate->ShowValue();
    return object;
}

GameObject* MakeGrow(const ItemLooks& l, Transform* parent, const SpawnParams&) {
    GameObject* object = NewObject("grow", parent);
    auto* grow = object->AddComponent<Grow>();
    grow->coll = AddTrigger(object, {0, 1.1f, 0}, {1.0f, 2.0f, 1.0f});
    // Swords lie along +z; the pickup stands its blade up and shows it a little smaller.
    GameObject* model = NewObject("model", object->transform());
    // With this lift and the 0.9 scale, the grip's end at -0.3 lands at y 0.23 and the tip at 1.23
    // near 1.61, both inside the trigger's 0.1 to 2.1.
    model->transform()->setLocalPosition({0, 0.5f, 0});
    model->transform()->setLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    model->transform()->setLocalScale(Vector3::one() * 0.9f);
    grow->model = AddRenderer(model, "item/pickup", l.ring);
    AddRenderer(NewObject("ring", object->transform()), "item/pickup.ring", l.ring)->castShadow =
        false;
    return object;
}

// Puts two colliders on one object: the box trigger, and the mesh collider that AddMeshCollider
// leaves disabled. The trigger's width of 1.4 matches the disc's radius of 0.7.
GameObject* MakeShield(const ItemLooks& l, Transform* parent, const SpawnParams&) {
    GameObject* object = NewObject("shield", parent);
    auto* shield = object->AddComponent<Shield>();
    AddRenderer(object, "item/shield", l.theme.obstacle);
    shield->coll = AddTrigger(object, {0, 0.86f, 0}, {1.4f, 1.5f, 0.3f});
    shield->meshColl = AddMeshCollider(object, "item/shield");
    return object;
}

namespace {
// Matching is exact and case-sensitive. On no match, type keeps its old value, which is how the
// caller falls back to the component's default.
bool ParseMoveType(const std::string& name, MoveType& type) {
    static const std::pair<const char*, MoveType> names[] = {{"horizontal", MoveType::Horizontal},
                                                             {"vertical", MoveType::Vertical},
                                                             {"gate", MoveType::Gate},
                                                             {"spin", MoveType::Spin},
                                                             {"prop", MoveType::Prop}};
    for (const auto& [text, value] : names)
        if (name == text) {
            type = value;
            return true;
        }
    return false;
}
}  // namespace

GameObject* MakeMoveShield(const ItemLooks& l, Transform* parent, const SpawnParams& params) {
    GameObject* object = NewObject("moveshield", parent);
    auto* shield = object->AddComponent<MoveShield>();
    const std::string& typeName = params.Text("type");
    if (!typeName.empty() && !ParseMoveType(typeName, shield->type))
        Log::Warning("MoveShield: unknown type '" + typeName + "'; it sweeps across instead");
    // The field's current value is passed as the fallback, so a level that omits the key keeps the
    // component's default.
    shield->time = params.Number("time", shield->time);
    shield->amplitude = params.Number("amplitude", shield->amplitude);
    shield->isRight = params.Flag("right", false);
    // The type must be final here, since it picks both the model and the trigger that fits it.
    // Horizontal and vertical share the default case.
    switch (shield->type) {
        case MoveType::Spin:
            AddRenderer(object, "item/spinbar", l.theme.obstacle);
            shield->coll = AddTrigger(object, {0, 0.95f, 0}, {3.0f, 0.3f, 0.3f});
            break;
        case MoveType::Prop:
            AddRenderer(object, "item/prop", l.theme.obstacle);
            // This model is centred on its hub instead of standing on the road, so the trigger is
            // centred on the origin and reaches 1.18 above and below it.
            shield->coll = AddTrigger(object, {}, {0.38f, 2.36f, 0.3f});
            break;
        case MoveType::Gate:
            AddRenderer(object, "item/barrier", l.theme.obstacle);
            shield->coll = AddTrigger(object, {0, 0.86f, 0}, {1.6f, 1.6f, 0.3f});
            break;
        default:
            AddRenderer(object, "item/shield", l.theme.obstacle);
            shield->coll = AddTrigger(object, {0, 0.86f, 0}, {1.4f, 1.5f, 0.3f});
            break;
    }
    return object;
}

GameObject* MakeFinishLine(const ItemLooks& l, Transform* parent, const SpawnParams&) {
    GameObject* object = NewObject("finishline", parent);
    auto* line = object->AddComponent<FinishLine>();
    AddRenderer(object, "finish/line", l.finish)->castShadow = false;
    GameObject* arch = NewObject("arch", object->transform());
    AddRenderer(arch, "item/finish.arch", l.finish);
    line->arch = arch->transform();
    // Reaches x 4.5 on each side, past the arch posts' centres at 4.45, so the whole passage
    // between them is covered.
    line->coll = AddTrigger(object, {0, 1.0f, 0}, {9.0f, 2.0f, 0.5f});
    return object;
}

ItemLooks MakeItemLooks(const ThemeMaterials& theme) {
    ItemLooks l;
    l.theme = theme;
    // Gains are blue, losses orange: apart in hue and in lightness for every kind of colour
    // blindness, not only red against green.
    l.plus = Bright("gate plus", 0x1E96E8);
    l.times = Bright("gate times", 0x5A4FD8);
    l.minus = Bright("gate minus", 0xF57A12);
    // The panes repeat the sliced gates' colours at 0.6 alpha. Change a colour in both places, or
    // the same kind of gate will look different in its two forms.
    l.plusPane = Bright("gate plus pane", 0x1E96E8, 0.6f);
    l.timesPane = Bright("gate times pane", 0x5A4FD8, 0.6f);
    l.minusPane = Bright("gate minus pane", 0xF57A12, 0.6f);
    l.frame = MakeMaterial("gate frame", Color::Hex(0xF6F2E8));
    l.frame->glossiness = 0.4f;
    l.ring = MakeMaterial("pickup", Color::Hex(0xFFD34D));
    l.ring->emission = 0.45f;
    l.finish = MakeMaterial("finish line", Color::white());

    return l;
}

bool DescribeDoor(const GameObject& object, SpawnInfo& info) {
    return DescribeGate<Door>(object, info);
}

bool DescribeMultiplier(const GameObject& object, SpawnInfo& info) {
    return DescribeGate<Multiplier>(object, info);
}

// Appends without clearing, so one list can gather the holders of several blocks. A null block, or
// one with neither component, adds nothing.
void AddShapeHolders(GameObject* block, std::vector<MeshRenderer*>& holders) {
    if (!block) return;
    if (auto* cut = block->GetComponent<Cut>()) {
        // The hidden upper half is included, so that both halves hold the same shape when it is
        // shown.
        for (MeshRenderer* r : {cut->lowerModel, cut->upperModel})
            if (r) holders.push_back(r);
    } else if (auto* carve = block->GetComponent<Carve>()) {
        if (carve->lowerRend) holders.push_back(carve->lowerRend);
    }
}
