/*
 * Tells the two contacts apart: the sword's goes through the static Break, which takes any Item,
 * while the player's fails the run and leaves the obstacle standing.
 */
#include "items/Shield.h"

#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "runner/Sword.h"
#include "screens/RunState.h"
#include "services/Effect.h"

void Shield::Awake() {
    Item::Awake();
    Check::Wired("Shield", "content/ItemContent.cpp", {{"meshColl", meshColl}});
}

void Shield::Break(Item& obstacle, Sword& sword) {
    Transform* t = obstacle.transform();
    Vector3 at = t->position();
    at.y = sword.transform()->position().y;
    if (Effect* effect = Effect::active()) effect->Shield(at);
    GameObject* object = obstacle.gameObject();
    // The object must outlive its 0.25 s shrink, so it is destroyed on completion.
    Tween::Scale(t, 0.0f, 0.25f).OnComplete([object] { Destroy(object); });
    sword.Reduction(1);
    Game* game = Game::active();
    // With no active game the break still costs one power but scores nothing.
    if (game) game->run->AddScore(5);
}

void Shield::Enter(Sword& sword) {
    Item::Enter(sword);
    Break(*this, sword);
}

void Shield::Enter(Player& player) {
    Item::Enter(player);
    if (Game* game = Game::active()) game->Fail();
    meshColl->setEnabled(true);
}
