/*
 * Gathers the game's standing from three places: the Game object, the static Data values and the
 * clock in Time. Game, player and sword may each be null. Every member is still written, with
 * "none", 0 or an empty string in place, so a reader finds the same shape.
 */
#include "tools/sim/ExitSummary.h"

#include "core/Data.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform/time/Time.h"
#include "runner/Player.h"
#include "runner/Sword.h"

Json ExitSummary(const Game* game) {
    const Player* player = game ? game->player.get() : nullptr;
    Json line = Json::Object();
    line.Set("state", game ? GameStateName(game->state) : "none");
    line.Set("level", Data::level());
    line.Set("money", Data::money());
    line.Set("power", player && player->sword ? player->sword->power : 0);
    // The current products, as the player carries and wears them.
    line.Set("sword", player && player->sword ? player->sword->id : "");
    line.Set("character", player ? player->id : "");
    line.Set("score", player ? player->score : 0);
    line.Set("factor", player ? player->factor : 0);
    line.Set("frames", static_cast<long long>(Time::frameCount));
    line.Set("time", Json::FromFloat(Time::time));
    return line;
}
