/*
 * Catches the cut halves that touch a trigger following the runner and passes a moving copy of
 * each to the backpack. LateUpdate switches the trigger on only while Collecting holds and moves
 * it to the player. OnTriggerEnter filters what touched it, Take builds the copy and hides the
 * original, and Backpack::Collect receives the result.
 */
#include "runner/PieceCollector.h"

#include <vector>

#include "core/Game.h"
#include "items/Item.h"
#include "level/Level.h"
#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "runner/Backpack.h"
#include "runner/Finish.h"
#include "runner/Player.h"

namespace {
// Divides component by component and treats a zero divisor as 1, so a flattened scale yields no
// infinity: (2, 3, 4) by (2, 0, 1) gives (1, 3, 4).
Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

bool PieceCollector::Builds() {
    Level* level = Game::activeLevel();
    return level && level->finish && level->finish->type == FinishType::Build;
}

bool PieceCollector::Collecting() {
    Game* game = Game::active();
    return game && game->state == GameState::Run && Builds();
}

void PieceCollector::Awake() {
    Check::Wired("PieceCollector", "content/FinishContent.cpp",
                 {{"backpack", backpack}, {"box", box}});
}

void PieceCollector::LateUpdate() {
    bool collecting = Collecting();
    // Set before the early return, so the trigger also goes off when the run ends.
    box->setEnabled(collecting);
    if (!collecting) return;
    Player* player = Game::active()->player.get();
    if (!player) return;
    transform()->setPosition(player->transform()->position());
    transform()->setRotation(player->transform()->rotation());
}

void PieceCollector::OnTriggerEnter(Collider& other) {
    // Asked again here because the game state can change after the last LateUpdate set the box.
    if (!Collecting()) return;
    Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic()) return;
    GameObject* piece = body->gameObject();
    // Only the halves of what the blade cut: not the runner, its sword or the finish row.
    Item* item = piece->GetComponentInParent<Item>();
    // A half sits below its item in the hierarchy; an object that carries the Item itself is not a
    // half.
    if (!item || item->gameObject() == piece) return;
    if (Rigidbody* copy = Take(*piece, *body)) backpack->Collect(copy);
}

Rigidbody* PieceCollector::Take(GameObject& piece, const Rigidbody& body) {
    Level* level = Game::activeLevel();
    Transform* from = piece.transform();
    GameObject* copy = NewObject(piece.name, level ? level->transform() : nullptr);
    Transform* to = copy->transform();
    to->setPosition(from->position());
    to->setRotation(from->rotation());
    // The copy hangs under the level, so its local scale must undo the parent's: a world scale of
    // 2 under a parent of 0.5 needs 4.
    to->setLocalScale(
        Divide(from->lossyScale(), to->parent() ? to->parent()->lossyScale() : Vector3::one()));
    // Nested models are flattened: each enabled renderer becomes a direct child of the copy, with
    // its scale taken relative to the piece's.
    for (MeshRenderer* source : piece.GetComponentsInChildren<MeshRenderer>()) {
        if (!source->enabled) continue;
        GameObject* part = NewObject("model", to);
        Transform* t = part->transform();
        t->setPosition(source->transform()->position());
        t->setRotation(source->transform()->rotation());
        t->setLocalScale(Divide(source->transform()->lossyScale(), from->lossyScale()));
        auto* renderer = part->AddComponent<MeshRenderer>();
        renderer->mesh = source->mesh;
        renderer->material = source->material;
        renderer->colorOverride = source->colorOverride;
        renderer->castShadow = source->castShadow;
        renderer->boundsMin = source->boundsMin;
        renderer->boundsMax = source->boundsMax;
    }
    // The new body carries on with the old mass and speeds, so the piece seems to fly on without a
    // break.
    auto* moving = copy->AddComponent<Rigidbody>();
    moving->mass = body.mass;
    moving->velocity = body.velocity;
    moving->angularVelocity = body.angularVelocity;
    piece.SetActive(false);
    return moving;
}
