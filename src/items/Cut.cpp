/*
 * Slices a block on blade contact: the halves are shown, then split, and the run gains one point.
 */
#include "items/Cut.h"

#include "core/Game.h"
#include "screens/RunState.h"
#include "services/Effect.h"

void Cut::Enter(Sword& sword) {
    Item::Enter(sword);
    ShowHalves();
    Split(sword, boxInactive);
    if (Effect* effect = Effect::active()) effect->Cut(transform()->position() + transform()->up());
    Game* game = Game::active();
    if (game) game->run->AddScore(1);
}
