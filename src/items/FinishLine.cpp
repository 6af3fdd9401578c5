#include "items/FinishLine.h"

#include "core/Game.h"
#include "level/Level.h"
#include "runner/Finish.h"

void FinishLine::Enter(Sword& /*sword*/) {}

void FinishLine::Enter(Player& player) {
    Item::Enter(player);
    Game* game = Game::active();
    Level* level = game ? game->level.get() : nullptr;
    if (level && level->finish) level->finish->Enter();
}
