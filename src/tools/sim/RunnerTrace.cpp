/*
 * Registers two probes that turn the active player's state into trace lines when it has changed
 * enough to matter. Each probe is a lambda that owns its last reported sample, so the two share
 * nothing. With no active player, neither reports.
 */
#include "tools/sim/RunnerTrace.h"

#include <cmath>
#include <optional>

#include "core/Game.h"
#include "platform/scene/Transform.h"
#include "runner/Player.h"
#include "tools/sim/SimTrace.h"

namespace {
constexpr float kSwingStep = 0.05f;

float Rounded(float v) { return std::round(v * 1000.0f) / 1000.0f; }
}  // namespace

void WatchRunner(SimTrace& trace) {
    trace.AddProbe([last = std::optional<std::pair<const Player*, int>>()](SimTrace& t) mutable {
        Player* player = Game::activePlayer();
        if (!player || !player->path) return;
        // The player pointer is part of the sample, so another player is reported even at the same
        // path index.
        std::pair<const Player*, int> now{player, player->pathIndex};
        if (now == last) return;
        last = now;
        Vector3 p = player->transform()->position();
        t.Emit("path", Json::Object()
                           .Set("pathIndex", player->pathIndex)
                           .Set("count", static_cast<int>(player->path->size()))
                           .Set("x", Json::FromFloat(Rounded(p.x)))
                           .Set("y", Json::FromFloat(Rounded(p.y)))
                           .Set("z", Json::FromFloat(Rounded(p.z))));
    });
    struct Swing {
        float look = 0, run = 0, speed = 0;
    };
    trace.AddProbe([last = std::optional<Swing>()](SimTrace& t) mutable {
        Player* player = Game::activePlayer();
        if (!player) return;
        Swing now{player->look(), player->run(), std::fabs(player->lookVelocity)};
        if (last) {
            // Changes are measured from the last line written, not from the last probe run: a look
            // that drifts by 0.02 per run is reported on the third, at 0.06.
            bool moved = std::fabs(now.look - last->look) >= kSwingStep ||
                         std::fabs(now.run - last->run) >= kSwingStep;
            // Catches a stop that the threshold would hide, such as run going from 0.03 to 0.
            bool rested = (now.run == 0.0f && last->run != 0.0f) ||
                          (now.speed == 0.0f && last->speed != 0.0f);
            if (!moved && !rested) return;
        }
        last = now;
        t.Emit("swing", Json::Object()
                            .Set("look", Json::FromFloat(Rounded(now.look)))
                            .Set("lookTarget", Json::FromFloat(Rounded(player->lookTarget())))
                            .Set("speed", Json::FromFloat(Rounded(now.speed)))
                            .Set("run", Json::FromFloat(Rounded(now.run))));
    });
}
