/*
 * Drives the runner along its path, turns pointer drags into sword swings, and handles failure and
 * revival. Each frame in the Run state, RunStep reads Control's flags, smooths the run and look
 * values, moves toward target and asks SetPathIndex for the next point when close. Fail disables
 * the component, which stops that step, and hands the body to physics; Revive undoes this and
 * places the runner on the path again. SetPathIndex needs a path of two or more points, so its
 * callers check HasPath first.
 */
#include "runner/Player.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "runner/Control.h"
#include "runner/IKControl.h"
#include "runner/Sword.h"
#include "runner/View.h"
#include "services/Effect.h"

// Multiplied in 64 bits, since 200 * 20,000,000 = 4,000,000,000 would already overflow an int.
int Player::reward() const { return Data::Clamp32(int64_t(factor) * score); }

void Player::Awake() {
    // The ragdoll, its bodies and the hand are there only for characters with a rig.
    Check::Wired("Player", "content/CharacterContent.cpp",
                 {{"animator", animator},
                  {"ikControl", ikControl},
                  {"control", control},
                  {"capsule", capsule}});
}

void Player::Prepare() { animator->Play("Run"); }

bool Player::HasPath() const { return path && path->size() >= 2; }

void Player::SetPathIndex(int index, bool place) {
    const Path& p = *path;
    // The last index allowed is size - 2, so that a next point exists: with 10 points, index 12
    // becomes 8 and the target is point 9. At the end of the path further calls therefore keep the
    // same target.
    pathIndex = std::clamp(index, 0, static_cast<int>(p.size()) - 2);
    target = p[static_cast<size_t>(pathIndex) + 1];
    if (place) transform()->setPosition(p[static_cast<size_t>(pathIndex)]);
    // Measured from where the runner stands, which without `place` may be a little short of
    // path[index].
    forwardTarget_ = (target - transform()->position()).normalized();
}

Vector3 Player::ViewHeading() const {
    if (!HasPath()) return transform()->forward();
    const Path& p = *path;
    size_t ahead = static_cast<size_t>(pathIndex) + 5;
    // Taken between path points, not from the runner's position, so the heading changes only when
    // the index does: index 5 of 20 points gives p[10] - p[5].
    Vector3 heading = (ahead < p.size() ? p[ahead] : p.back()) - p[static_cast<size_t>(pathIndex)];
    heading.y = 0.0f;
    return heading;
}

void Player::Start() {
    factor = 0;
    score = 0;
    if (HasPath()) {
        // The default start index is 5 and the clamp allows size - 2, so 7 points is the shortest
        // path that keeps it; 6 points would start the run at index 4.
        if (path->size() < 7)
            Log::Warning("Player: the path has " + std::to_string(path->size()) +
                         " points; a run needs at least 7");
        SetPathIndex(pathIndex, true);
    } else {
        Log::Error("Player: no path to run along");
    }
    if (ragdoll) ragdoll->SetActive(!hideRagdoll);
    // The swing starts fully to the right, and the sword shows it before the run begins.
    control->setLocalEulerAngles({0.0f, look_ * 90.0f, 0.0f});
    if (View* view = Game::activeView()) {
        view->followTarget.Reset(gameObject());
        view->forwardTarget = ViewHeading();
    }
}

void Player::Update() {
    Game* game = Game::active();
    if (!game) return;
    if (game->state == GameState::Finish)
        FinishStep();
    else if (game->state == GameState::Run)
        RunStep();
}

void Player::RunStep() {
    float dt = Time::deltaTime;
    if (Control::down) down_ = Control::touch;
    if (Control::stay) {
        float dx = Control::touch.x - down_.x;
        // The reference point moves along with the finger, so dx is the drag since the last sample
        // and not since the touch began.
        down_ = Control::touch;
        float width = static_cast<float>(std::max(Input::screenWidth(), 1));
        // Dividing by the width makes the drag independent of resolution. A quarter of the screen
        // covers the full swing: on a width of 1080, 270 pixels give 8 * 270 / 1080 = 2, from -1
        // to 1.
        lookTarget_ = Mathf::Clamp(lookTarget_ + 8.0f * dx / width, -1.0f, 1.0f);
        runTarget_ = 1.0f;
    } else {
        runTarget_ = 0.0f;
    }
    // Letting go only sets the target to 0; the runner slows down smoothly because run_ also
    // scales the step along the path.
    run_ = Mathf::SmoothDamp(run_, runTarget_, runVelocity_, runTime_, dt);
    look_ = Mathf::SmoothDamp(look_, lookTarget_, lookVelocity, lookTime_, dt);

    animator->SetFloat("Run", run_);
    animator->SetFloat("Look", look_);
    control->setLocalEulerAngles({0.0f, look_ * 90.0f, 0.0f});
    // On the left the blade rolls half a turn so its edge still leads; near the centre the roll
    // stays as it was.
    if (sword && !sword->isHand && std::fabs(look_) > 0.3f)
        sword->transform()->setLocalEulerAngles({0.0f, 0.0f, look_ > 0.0f ? 0.0f : 180.0f});

    if (HasPath()) {
        Transform* t = transform();
        float speed = static_cast<float>(Config::data().playerSpeed);
        t->setPosition(Vector3::MoveTowards(t->position(), target, dt * run_ * speed));
        Vector3 facing =
            Mathf::SmoothDamp(t->forward(), forwardTarget_, forwardVelocity_, forwardTime_, dt);
        // A vector this short has no usable direction, so the runner keeps its present facing.
        if (facing.sqrMagnitude() > 1e-8f) t->setForward(facing);
        // The next point is taken within one unit of the target, before reaching it, so the runner
        // does not stop at each point.
        if ((target - t->position()).sqrMagnitude() < sqrThreshold_) {
            SetPathIndex(pathIndex + 1, false);
            if (View* view = Game::activeView()) view->forwardTarget = ViewHeading();
        }
    }
    if (Effect* effect = Effect::active()) effect->Slash(std::fabs(lookVelocity));
}

void Player::OnTriggerEnter(Collider& other) {
    if (Item* item = other.gameObject()->GetComponent<Item>()) item->Enter(*this);
}

void Player::SetSword(const Template* swordTemplate) {
    if (sword) DestroyImmediate(sword->gameObject());
    // Cleared at once, so the failure returns below leave no pointer to the destroyed sword.
    sword = nullptr;
    if (!swordTemplate) {
        Log::Error("Player: no sword to carry");
        return;
    }
    sword = swordTemplate->Instantiate<Sword>(control);
    if (!sword) {
        Log::Error("Player: template '" + swordTemplate->name() + "' is not a sword");
        return;
    }
    Transform* node = sword->transform();
    node->setLocalPosition(sword->isHand ? Vector3{0.0f, 0.25f, 0.0f} : Vector3{0.0f, 0.0f, 0.5f});
    node->setLocalRotation(Quaternion::identity());
    ikControl->position = node;
    ikControl->rotation = control;
    // Growth gets the difference, not the total: a stored power of 30 and a sword that starts at
    // 10 pass 20. The subtraction is done in 64 bits so it cannot overflow.
    sword->Growth(Data::Clamp32(int64_t(Data::power()) - sword->power), false);
}

void Player::Fail() {
    setEnabled(false);
    // A running animator would keep posing the bones against the ragdoll's physics.
    animator->enabled = false;
    if (ragdoll) ragdoll->SetActive(true);
    capsule->setEnabled(false);

    // Scaled by the current run value: a full run throws the body with 15, a standing runner gets
    // no push.
    Vector3 impulse = transform()->forward() * (run_ * 15.0f);
    if (sword && sword->body) {
        sword->SetDropped(true);
        sword->body->AddForce(impulse, ForceMode::Impulse);
    }
    for (Rigidbody* part : parts) {
        if (!part) continue;
        part->setIsKinematic(false);
        part->AddForce(impulse, ForceMode::Impulse);
    }

    // The slow-down starts at once, made together with the interval so that both count from
    // the same frame and the speed-up begins from the slowest speed.
    Speed(0.1f, 0.25f);
    Sequence::Create().AppendInterval(0.25f).AppendCallback([] { Speed(1.0f, 0.25f); });

    if (View* view = Game::activeView())
        view->followTarget.Reset(body ? body->gameObject() : gameObject());
    if (Effect* effect = Effect::active()) effect->Fail(transform()->position() + Vector3::up());
}

void Player::Revive() {
    if (View* view = Game::activeView()) view->followTarget.Reset(gameObject());
    if (ragdoll) ragdoll->SetActive(!hideRagdoll);

    if (sword) {
        sword->SetDropped(false);
        sword->transform()->setLocalPosition({0.0f, 0.0f, 0.5f});
        sword->transform()->setLocalEulerAngles(Vector3::zero());
    }
    for (Rigidbody* part : parts) {
        if (!part) continue;
        // Back to kinematic before the animator returns, so physics no longer moves the bones it
        // poses.
        part->setIsKinematic(true);
        part->velocity = part->angularVelocity = Vector3::zero();
    }

    animator->enabled = true;
    capsule->setEnabled(true);
    setEnabled(true);
    if (sword) sword->Revive();

    if (HasPath()) {
        // Never onto or past the finish line, 1.5 before the last point: the run would go on
        // to the end of the road without ever crossing it. A run that failed in the finish
        // goes back before the line and meets the finish again.
        int beforeLine = std::max(static_cast<int>(path->size()) - 4, 0);
        // With 20 points beforeLine is 16: failing at index 5 resumes at 10, at 14 resumes at 16,
        // and at 18 goes back to 16.
        SetPathIndex(std::min(pathIndex + 5, beforeLine), true);
        if (View* view = Game::activeView()) view->forwardTarget = ViewHeading();
    }
}

void Player::Speed(float speed, float duration) {
    Tween::To([] { return Time::timeScale; }, [](float v) { Time::timeScale = v; }, speed, duration)
        .SetEase(Ease::Linear);
    // The step shrinks with the time scale: 0.1 gives 0.002 seconds, 1 gives back 0.02.
    Tween::To([] { return Time::fixedDeltaTime; }, [](float v) { Time::fixedDeltaTime = v; },
              speed * 0.02f, duration)
        .SetEase(Ease::Linear);
}
