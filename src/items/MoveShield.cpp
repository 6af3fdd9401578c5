/*
 * Picks a motion by type in Start and runs it as an endless tween: Sweep goes back and forth
 * between two points, Turn repeats full circles. Contact with the blade goes on to Shield::Break,
 * contact with the runner fails the run.
 */
#include "items/MoveShield.h"

#include "core/Game.h"
#include "items/Shield.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float minimumTime = 0.05f;  // an endless loop of no length would never let go
}

void MoveShield::Start() {
    // Written as a negated test so that NaN, too, falls back to the minimum.
    if (!(time >= minimumTime)) {
        Log::Warning("MoveShield '" + gameObject()->name + "': time " + Text::F(time, 6) +
                     " is too short; " + Text::F(minimumTime, 6) + " s is used");
        time = minimumTime;
    }
    Transform* t = transform();
    const Vector3 start = t->position();
    const Vector3 right = t->right() * amplitude;
    const Vector3 up = t->up() * amplitude;
    switch (type) {
        case MoveType::Horizontal: {
            // With amplitude 5 a sweep covers 10 units, from 5 on one side of the start to 5 on
            // the other.
            bool fromRight = Random::value() < 0.5f;
            t->setPosition(fromRight ? start + right : start - right);
            Sweep(fromRight ? start - right : start + right, Random::value());
            break;
        }
        case MoveType::Vertical: {
            // Either way the motion lies between the start and one amplitude above it, never
            // below.
            bool fromBelow = Random::value() < 0.5f;
            if (!fromBelow) t->setPosition(start + up);
            Sweep(fromBelow ? start + up : start, Random::value());
            break;
        }
        case MoveType::Gate:
            Sweep(isRight ? start + right : start - right, 0.0f);
            break;
        case MoveType::Spin: {
            bool clockwise = Random::value() < 0.5f;
            // Side and sense of rotation come from the same draw, so an obstacle offset to the
            // right always turns by +360.
            t->setPosition(clockwise ? start + right : start - right);
            t->Rotate({0.0f, static_cast<float>(Random::Range(0, 180)), 0.0f});
            Turn({0.0f, clockwise ? 360.0f : -360.0f, 0.0f});
            break;
        }
        case MoveType::Prop: {
            t->setPosition(start + up);
            t->Rotate({0.0f, 0.0f, static_cast<float>(Random::Range(0, 180))});
            Turn({0.0f, 0.0f, Random::value() < 0.5f ? 360.0f : -360.0f});
            break;
        }
    }
}

void MoveShield::Sweep(Vector3 end, float wait) {
    Tween::Move(transform(), end, time)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(wait);
}

void MoveShield::Turn(Vector3 euler) {
    // A full 360 degrees ends in the pose it began with, so the restart shows no jump.
    Tween::RotateBy(transform(), euler, time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

void MoveShield::Enter(Sword& sword) {
    Item::Enter(sword);
    Shield::Break(*this, sword);
}

void MoveShield::Enter(Player& player) {
    Item::Enter(player);
    if (Game* game = Game::active()) game->Fail();
}
