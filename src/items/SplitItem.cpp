/*
 * Cuts an item into two physics bodies. Until then the halves stand still with their colliders
 * off; Split frees both, throws the upper one by the blade's angle to the runner's right, and sets
 * both to be destroyed. ShowHalves belongs before the cut, as it swaps a whole mesh for the two
 * half meshes.
 */
#include "items/SplitItem.h"

#include <cmath>

#include "core/Game.h"
#include "items/FallAway.h"
#include "items/MeshParts.h"
#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
constexpr float halfLife = 3.0f;  // seconds a half stays after the cut
}  // namespace

void SplitItem::Awake() {
    Item::Awake();
    Check::Wired("SplitItem", "content/ItemContent.cpp",
                 {{"upperBody", upperBody},
                  {"lowerBody", lowerBody},
                  {"upperModel", upperModel},
                  {"lowerModel", lowerModel},
                  {"upperMesh", upperMesh},
                  {"lowerMesh", lowerMesh}});
}

void SplitItem::Split(Sword& sword, const MaterialRef& inactive) {
    // A kinematic body ignores impulses, so this has to come before the throw.
    upperBody->setIsKinematic(false);

    Player* player = Game::activePlayer();
    Vector3 right = player ? player->transform()->right() : Vector3::right();
    // The cosine of the angle between blade and runner's right: near 0 along the run, near 1 or -1
    // across it. At 45 degrees it is about 0.71, so the middle case throws with {-1, 5, 3} and a
    // spin of 10.
    float a = Vector3::Dot(sword.transform()->forward(), right);
    if (std::fabs(a) < 0.1f) {
        // The blade points along the run: the half goes to the side the item stands on.
        Vector3 side = player ? player->control->right() : right;
        Vector3 offset = transform()->position() - sword.transform()->position();
        // An item exactly in line with the blade counts as the negative side.
        float s = Vector3::Dot(offset, side) > 0.0f ? 1.0f : -1.0f;
        upperBody->AddRelativeForce({s, 5.0f, 3.0f}, ForceMode::Impulse);
        upperBody->AddRelativeTorque({0.0f, -10.0f * s, 0.0f}, ForceMode::Impulse);
    } else if (std::fabs(a) < 0.9f) {
        float s = a > 0.0f ? 1.0f : -1.0f;
        upperBody->AddRelativeForce({-s, 5.0f, 3.0f}, ForceMode::Impulse);
        upperBody->AddRelativeTorque({0.0f, 10.0f * s, 0.0f}, ForceMode::Impulse);
    } else {
        // Held across the run: straight up and forward, no spin.
        upperBody->AddRelativeForce({0.0f, 5.0f, 3.0f}, ForceMode::Impulse);
    }

    if (inactive) {
        upperModel->material = inactive;
        lowerModel->material = inactive;
    }

    Destroy(upperBody->gameObject(), halfLife);
    upperMesh->setEnabled(true);
    lowerBody->setIsKinematic(false);
    lowerMesh->setEnabled(true);
    Destroy(lowerBody->gameObject(), halfLife);
    FallAway::Watch(upperBody);
    FallAway::Watch(lowerBody);
}

void SplitItem::ShowHalves() {
    // An enabled upper renderer means the halves already show, so a repeated call changes nothing.
    if (upperModel->enabled) return;
    const std::string whole = lowerModel->mesh;
    // Without halves for this shape the whole block stays in the lower renderer.
    if (!MeshParts::Has(whole, MeshParts::upper) || !MeshParts::Has(whole, MeshParts::lower))
        return;
    upperModel->mesh = MeshParts::Name(whole, MeshParts::upper);
    lowerModel->mesh = MeshParts::Name(whole, MeshParts::lower);
    upperModel->enabled = true;
    MeshParts::Fit(upperMesh, *upperModel);
    MeshParts::Fit(lowerMesh, *lowerModel);
}
