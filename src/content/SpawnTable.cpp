/*
 * Assembles the scene's spawn list from item makers bound to one shared set of looks, the finish
 * factory and the box, which is composed from two other entries. The box looks up "cut" and
 * "carve" by name when it is made, not when the list is built, so the table has to be in use by
 * then.
 */
#include "content/SpawnTable.h"

#include "content/FinishContent.h"
#include "content/ItemContent.h"
#include "content/LevelContent.h"
#include "content/LevelMeshes.h"
#include "level/Box.h"
#include "platform/scene/Scene.h"

namespace {
// The box itself only chooses which block shows and in which shape; the blocks are the items'.
GameObject* MakeBox(Transform* parent, const SpawnParams& params) {
    GameObject* object = NewObject("box", parent);
    auto* box = object->AddComponent<Box>();
    box->shapes = BoxShapes();
    box->cut = Spawn::Make("cut", object->transform(), params);
    box->carve = Spawn::Make("carve", object->transform(), params);
    for (GameObject* block : {box->cut, box->carve}) {
        // Make gives null when it cannot produce a block, and the box then goes without it.
        if (!block) continue;
        // The block was made with the box's own params, so it carries the same offset and yaw.
        // Without this reset a box at x -3 with no yaw would show its block at -6.
        block->transform()->setLocalPosition(Vector3::zero());
        block->transform()->setLocalRotation(Quaternion::identity());
        AddShapeHolders(block, box->filters);
    }
    return object;
}

using ItemMaker = GameObject* (*)(const ItemLooks&, Transform*, const SpawnParams&);
Spawn::Factory Item(const ItemLooks& looks, ItemMaker make) {
    // Copies the looks, because the factory outlives the local they come from.
    return [looks, make](Transform* parent, const SpawnParams& params) {
        return make(looks, parent, params);
    };
}
}  // namespace

std::vector<SpawnEntry> SceneSpawns(const ThemeMaterials& materials) {
    // The items' looks are made before the finish's: materials are numbered as they are made.
    ItemLooks items = MakeItemLooks(materials);
    Spawn::Factory finish = MakeFinishFactory(materials);
    return {
        {"box", MakeBox},
        {"cut", Item(items, MakeCut)},
        {"carve", Item(items, MakeCarve)},
        {"door", Item(items, MakeDoor), DescribeDoor},
        {"multiplier", Item(items, MakeMultiplier), DescribeMultiplier},
        {"grow", Item(items, MakeGrow)},
        {"shield", Item(items, MakeShield)},
        {"moveshield", Item(items, MakeMoveShield)},
        {"finishline", Item(items, MakeFinishLine)},
        {"finish", finish},
    };
}

bool UseSceneSpawns(const ThemeMaterials& materials) { return Spawn::Use(SceneSpawns(materials)); }
