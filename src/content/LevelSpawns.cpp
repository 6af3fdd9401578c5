#include "content/LevelSpawns.h"

#include "content/ItemContent.h"
#include "content/LevelContent.h"
#include "content/LevelMeshes.h"
#include "level/Box.h"
#include "platform/scene/Scene.h"

namespace {
// The box itself is ours: it only chooses which block shows and in which shape. The blocks are
// the items' ("cut" and "carve").
void RegisterBox() {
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
            AddShapeHolders(block, box->filters);
        }
        return object;
    });
}
}  // namespace

void RegisterLevelSpawns(const ThemeMaterials& theme) {
    RegisterBox();
    RegisterItemSpawns(theme);
}
