/*
 * Moves loose rigid bodies onto the current runner's back and keeps the pack there. Collect waits,
 * then freezes the body, parents it to the pack, tweens it to its slot and records it. LateUpdate
 * places the pack and, when the active player is a different one, calls Empty first. Empty and the
 * waiting callbacks meet through generation_.
 */
#include "runner/Backpack.h"

#include "core/Game.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "runner/Player.h"

namespace {
SingleObject<Backpack> single;
constexpr float collectDelay = 0.5f;
constexpr float settleTime = 0.5f;
}  // namespace

Backpack* Backpack::active() { return single.get(); }

void Backpack::Collect(Rigidbody* body) {
    if (!body) return;
    Handle<Rigidbody> handle(body);
    int generation = generation_;
    Tween::DelayedCall(
        collectDelay,
        [this, handle, generation] {
            Rigidbody* b = handle.get();
            // The body may have been destroyed during the wait, and a changed generation means the
            // pack was emptied since Collect was called.
            if (!b || generation != generation_) return;
            b->setIsKinematic(true);
            b->interpolate = false;
            b->velocity = b->angularVelocity = Vector3::zero();
            Transform* t = b->transform();
            t->SetParent(transform());
            float r1 = Random::Range(0.3f, 0.7f);
            float r2 = Random::Range(-0.2f, 0.2f);
            float k = static_cast<float>(bodies.size());
            // The height uses the count before the push: the first piece settles at 0.1, the fifth
            // (k = 4) at 4 * 0.025 + 0.1 = 0.2.
            Tween::LocalMove(t, {r1, k * 0.025f + 0.1f, r2}, settleTime);
            Tween::LocalRotate(t, {0.0f, 0.0f, 90.0f}, settleTime);
            Tween::Scale(t, 1.0f, settleTime);
            bodies.push_back(handle);
        },
        this);
}

void Backpack::LateUpdate() {
    Player* player = Game::activePlayer();
    if (!player) return;
    if (rider_.get() != player) {
        Empty();
        rider_.Reset(player);
    }
    Transform* back = player->transform();
    transform()->setPosition(back->TransformPoint(offset));
    transform()->setRotation(back->rotation() * Quaternion::Euler(euler));
}

void Backpack::Empty() {
    ++generation_;
    for (const Handle<Rigidbody>& body : bodies) {
        Rigidbody* b = body.get();
        // Pieces already laid belong to the level and go with it.
        if (b && b->transform()->parent() == transform()) Destroy(b->gameObject());
    }
    bodies.clear();
}
