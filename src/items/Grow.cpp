/*
 * Spins a pickup dressed as the player's sword until it is touched, then shrinks it into the blade
 * and raises the power by one. The power rises at contact, without waiting for the animation.
 */
#include "items/Grow.h"

#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "runner/Player.h"
#include "runner/Sword.h"

void Grow::Awake() {
    Item::Awake();
    Check::Wired("Grow", "content/ItemContent.cpp", {{"model", model}});
}

void Grow::Start() {
    // This spin never completes by itself; it runs until the transform's tweens are killed.
    Tween::RotateBy(transform(), {0.0f, 360.0f, 0.0f}, 2.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Game* game = Game::active();
    const Template* sword = game ? game->swordTemplate() : nullptr;
    if (sword) ChangeModel(sword->prototype<Sword>());
}

// `sword` may be a template's prototype, so only its model's mesh and material are read.
void Grow::ChangeModel(const Sword* sword) {
    if (!sword) return;
    model->mesh = sword->model->mesh;
    model->material = sword->model->material;
    // From the mesh: a sword's prototype never woke to read them.
    const MeshData& mesh = MeshLibrary::Get(model->mesh);
    model->boundsMin = mesh.boundsMin;
    model->boundsMax = mesh.boundsMax;
}

// `point` is the blade's position at contact and is not updated as the blade moves on. Both tweens
// last 0.25 seconds, and the end of the shrink kills the spin before the object is destroyed.
void Grow::Collect(Vector3 point) {
    Transform* t = transform();
    Tween::Move(t, point, 0.25f);
    Tween::Scale(t, 0.0f, 0.25f).OnComplete([this] {
        Tween::Kill(transform());
        Destroy(gameObject());
    });
}

void Grow::Enter(Sword& sword) {
    Item::Enter(sword);
    Collect(sword.transform()->position());
    sword.Growth(1, true);
}

void Grow::Enter(Player& player) {
    Item::Enter(player);
    if (!player.sword) return;
    Collect(player.sword->transform()->position());
    player.sword->Growth(1, true);
}
