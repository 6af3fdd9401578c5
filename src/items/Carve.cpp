/*
 * Turns a block into its falling remains when the blade touches it. The lower part is released to
 * physics, given the carved mesh and material, and handed to FallAway, while a timer removes the
 * whole item.
 */
#include "items/Carve.h"

#include "core/Game.h"
#include "items/FallAway.h"
#include "items/MeshParts.h"
#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "screens/RunState.h"
#include "services/Effect.h"

void Carve::Awake() {
    Item::Awake();
    Check::Wired("Carve", "content/ItemContent.cpp",
                 {{"lowerBody", lowerBody}, {"lowerColl", lowerColl}, {"lowerRend", lowerRend}});
}

void Carve::Enter(Sword& sword) {
    Item::Enter(sword);
    lowerBody->setIsKinematic(false);
    if (MeshParts::Has(lowerRend->mesh, MeshParts::carved)) {
        // The renderer held the whole shape the box gave it; what stays is its lower part.
        lowerRend->mesh = MeshParts::Name(lowerRend->mesh, MeshParts::carved);
        // Fit reads the renderer, so the carved mesh has to be set first.
        MeshParts::Fit(lowerColl->As<MeshCollider>(), *lowerRend);
    }
    // Enabled only after fitting, so the remains do not collide with the whole block's shape.
    lowerColl->setEnabled(true);
    Destroy(gameObject(), 3.0f);
    FallAway::Watch(lowerBody);
    if (carvedMaterial) lowerRend->material = carvedMaterial;
    Transform* t = transform();
    if (Effect* effect = Effect::active()) effect->Carve(t->position() + t->up(), t->forward());
    Game* game = Game::active();
    if (game) game->run->AddScore(1);
}
