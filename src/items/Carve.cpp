/*
 * Turns a carved block into its falling lower part: the body is released, the mesh and collider
 * are cut down to what remains, and a point is scored.
 */
#include "items/Carve.h"

#include "core/Game.h"
#include "items/FallAway.h"
#include "items/MeshParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "screens/RunState.h"
#include "services/Effect.h"

void Carve::Enter(Sword& sword) {
    Item::Enter(sword);
    if (lowerBody) lowerBody->setIsKinematic(false);
    if (lowerRend && MeshParts::Has(lowerRend->mesh, MeshParts::carved)) {
        // The renderer held the whole shape the box gave it; what stays is its lower part.
        lowerRend->mesh = MeshParts::Name(lowerRend->mesh, MeshParts::carved);
        // Fitted after the mesh is swapped, since it works from the renderer, and before the
        // collider is switched on.
        if (lowerColl) MeshParts::Fit(lowerColl->As<MeshCollider>(), *lowerRend);
    }
    if (lowerColl) lowerColl->setEnabled(true);
    // The block goes after three seconds in any case; FallAway may put the falling part away
    // sooner.
    Destroy(gameObject(), 3.0f);
    FallAway::Watch(lowerBody);
    if (lowerRend && carvedMaterial) lowerRend->material = carvedMaterial;
    Transform* t = transform();
    if (Effect* effect = Effect::active()) effect->Carve(t->position() + t->up(), t->forward());
    Game* game = Game::active();
    if (game && game->run) game->run->AddScore(1);
}
