// The finish choreography of the runner: the Slice approach, taps and last hit, the Throw rise
// and throw, and the Build walk. Every time below is game time, so the last hit's slow motion
// stretches its sequence in real time.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Game.h"
#include "level/Level.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "runner/Backpack.h"
#include "runner/Control.h"
#include "runner/Finish.h"
#include "runner/IKControl.h"
#include "runner/Player.h"
#include "runner/ScoreFactor.h"
#include "runner/Sword.h"
#include "runner/View.h"
#include "services/Effect.h"

namespace {
constexpr float strikeAngle = -120.0f;  // the sword raised for a strike
constexpr float riseAngle = -170.0f;    // and for the bonus swing

Finish* LevelFinish() {
    Level* level = Game::activeLevel();
    return level ? level->finish : nullptr;
}

Transform* LevelNode() {
    Level* level = Game::activeLevel();
    return level ? level->transform() : nullptr;
}

void CompleteLevel() {
    if (Game* game = Game::active()) game->Complete();
}

void Slash(float speed) {
    if (Effect* effect = Effect::active()) effect->Slash(speed);
}

// Still and looking ahead, in the air with the sword raised to `hit`: how both finish swings start.
void JumpPose(Animator* animator, float hit) {
    animator->SetFloat("Run", 0.0f);
    animator->SetFloat("Look", 0.0f);
    animator->SetBool("Jump", true);
    animator->SetFloat("Hit", hit);
}

int RowLength(const Finish& finish) { return static_cast<int>(finish.factors.size()); }

// Block `index` of the row, or the row's origin outside it.
Transform* Aim(const Finish& finish, int index) {
    if (index >= 0 && index < RowLength(finish) && finish.factors[static_cast<size_t>(index)])
        return finish.factors[static_cast<size_t>(index)]->transform();
    return finish.factorsParent ? finish.factorsParent : finish.transform();
}

// In front of `aim` by `back` along its forward axis, for the character to strike from.
Vector3 Before(const Transform* aim, float back) { return aim->position() - aim->forward() * back; }

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

void Player::Finish() {
    ::Finish* finish = LevelFinish();
    if (!finish) {
        Log::Error("Player: the level has no finish; it completes as it is");
        CompleteLevel();
        return;
    }
    finish->SetFactor(factor);
    setEnabled(false);
    hit_ = hitTarget_ = 1.0f;
    JumpPose(animator, hit_);
    Transform* t = transform();
    Transform* first = Aim(*finish, RowLength(*finish) - 1);
    Tween::Rotate(t, finish->transform()->eulerAngles(), 0.75f);
    Tween::Move(t, first->position() + Vector3{0.0f, 0.5f, 0.0f} - first->forward() * 2.0f, 0.75f)
        .SetEase(Ease::Linear);
    if (sword) Tween::LocalRotate(sword->transform(), {0.0f, 0.0f, 90.0f}, 0.75f);
    Tween::LocalRotate(control, {strikeAngle, 0.0f, 0.0f}, 0.75f)
        .SetEase(Ease::Linear)
        .OnComplete([this] { setEnabled(true); });
}

void Player::FinishStep() {
    ::Finish* finish = LevelFinish();
    if (finish && Control::down) {
        hitTarget_ = 0.0f;
        ++factor;
        // The block worth factor - 1; past the end of the row the taps still count.
        int n = RowLength(*finish) - factor;
        Transform* aim = finish->factorsParent ? finish->factorsParent : finish->transform();
        if (n >= 0) {
            ScoreFactor* block = finish->factors[static_cast<size_t>(n)];
            finish->SetFactor(factor);
            if (block) {
                block->Hit(false);
                aim = block->transform();
            }
        }
        Transform* t = transform();
        Tween::Kill(t);
        Tween::Move(t, aim->position() + Vector3{0.0f, 0.5f, 0.0f} - aim->forward() * 2.0f,
                    hitTime_)
            .SetEase(Ease::Linear);
    }
    hit_ = Mathf::MoveTowards(hit_, hitTarget_, Time::deltaTime / hitTime_);
    animator->SetFloat("Hit", hit_);
    if (Mathf::Approximately(hit_, 0.0f)) hitTarget_ = 1.0f;  // swing back up
    control->setLocalEulerAngles({hit_ * strikeAngle, 0.0f, 0.0f});
}

void Player::LastHit() {
    ::Finish* finish = LevelFinish();
    if (!finish || !sword) {
        Log::Error("Player: no finish row or no sword for the last hit; the level completes");
        CompleteLevel();
        return;
    }
    setEnabled(false);
    const int taps = factor;
    const int power = std::max(sword->power, 1);
    const int first = RowLength(*finish) - taps - 1;  // block `taps`, the first not struck
    Transform* a1 = Aim(*finish, first);
    factor = static_cast<int>(std::min<int64_t>(int64_t(taps) + power, finish->factorsCount));
    Transform* a2 = Aim(*finish, first - power + 1);  // the last block the power reaches
    Transform* level = LevelNode();
    Transform* t = transform();
    Transform* blade = sword->transform();
    Transform* model = animator->transform();

    Sequence s = Sequence::Create(this);
    s.InsertCallback(0.0f, [] { Slash(20.0f); });
    s.Insert(0.0f, DOHit(0.5f, 0.1f, strikeAngle));
    s.Insert(0.1f, DOHit(1.0f, 0.25f, strikeAngle));
    s.Insert(0.1f, Tween::LocalRotate(blade, {90.0f, 0.0f, 90.0f}, 0.25f).SetEase(Ease::Linear));
    s.Insert(0.1f, Tween::Move(t, Before(a1, 1.0f), 0.25f).SetEase(Ease::Linear));
    s.Insert(0.35f, DOHit(0.0f, 0.25f, strikeAngle));
    s.Insert(0.35f, Tween::Move(t, Before(a1, 0.5f), 0.25f).SetEase(Ease::Linear));
    s.InsertCallback(0.45f, [] { Slash(6.0f); });
    s.InsertCallback(0.6f, [this, finish, level] {
        finish->SetFactor(factor);
        if (sword) sword->transform()->SetParent(level);
        ikControl->setEnabled(false);
        animator->SetBool("Jump", false);
    });
    s.Insert(0.6f, Tween::MoveY(blade, a2->position().y + 0.5f, 0.1f).SetEase(Ease::Linear));
    s.Insert(0.6f, Tween::Move(t, Before(a2, 0.5f), 0.1f).SetEase(Ease::Linear));
    s.Insert(0.6f,
             Tween::Move(model, a2->position() - a2->right() * 0.5f, 0.25f).SetEase(Ease::Linear));
    // Facing ahead, to the level-complete camera in front.
    s.Insert(0.6f, Tween::LocalRotate(model, Vector3::zero(), 0.25f).SetEase(Ease::Linear));
    // The power is spent within 0.1 s, one step of the blade per block, from 0.05 s before the
    // sword drops onto the row.
    const float gap = 0.1f / static_cast<float>(power);
    for (int j = 0; j < power && first - j >= 0; ++j) {
        s.InsertCallback(0.55f + gap * static_cast<float>(j), [this, finish, first, j] {
            if (sword) sword->SizeReduction(sword->power - j);
            if (ScoreFactor* block = finish->factors[static_cast<size_t>(first - j)])
                block->Hit(true);
        });
    }
    s.InsertCallback(0.85f, [this] { animator->SetTrigger("Win"); });
    s.InsertCallback(1.35f, [] { CompleteLevel(); });

    // The slow motion runs on its own clock, started with the sequence so both count alike,
    // and tied to nothing: time speeds up again even if the level is rebuilt meanwhile.
    Sequence::Create().InsertCallback(0.1f, [] { Speed(0.1f, 0.25f); }).InsertCallback(0.35f, [] {
        Speed(1.0f, 0.35f);
    });
}

void Player::Bonus() {
    ::Finish* finish = LevelFinish();
    setEnabled(false);
    hit_ = hitTarget_ = 0.3f;
    JumpPose(animator, hit_);
    Transform* t = transform();
    if (finish) Tween::Rotate(t, finish->transform()->eulerAngles(), 0.5f);
    Tween::Move(t, t->up(), 0.5f).SetRelative().SetEase(Ease::Linear);
    if (sword) {
        Tween::LocalRotate(sword->transform(), {0.0f, 0.0f, 90.0f}, 0.5f);
        // Held out by the blade's length, so the swing clears the body.
        sword->transform()->setLocalPosition(
            {0.0f, 0.0f, static_cast<float>(sword->power) * 0.02f + 0.5f});
    }
    Tween::LocalRotate(control, {hit_ * riseAngle, 0.0f, 0.0f}, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([this] { setEnabled(true); });
}

void Player::Throw(int power) {
    ::Finish* finish = LevelFinish();
    if (!finish || !sword) {
        Log::Error("Player: no finish row or no sword to throw; the level completes");
        CompleteLevel();
        return;
    }
    if (power < 1) {
        Log::Warning("Player: a throw of power " + std::to_string(power) + " taken as 1");
        power = 1;
    }
    Transform* level = LevelNode();
    // The body stays where it is while the root, with the control node and the sword, travels.
    animator->transform()->SetParent(level);
    hitTarget_ = 0.0f;
    Transform* t = transform();
    const float s = sword->scaling();
    const int swordPower = sword->power;
    const Vector3 fwd = t->forward(), up = t->up();
    const int length = RowLength(*finish);
    factor = std::max(0, ClampToInt(std::min<int64_t>(int64_t(power) * swordPower, length - 1)));
    const Vector3 b0 = Aim(*finish, length - 1)->position();
    const Vector3 bf = Aim(*finish, length - 1 - factor)->position();
    const float row = static_cast<float>(factor) / 60.0f;  // 60 blocks a second

    Sequence seq = Sequence::Create(this);
    seq.InsertCallback(0.0f, [] { Slash(20.0f); });
    seq.Insert(0.0f, DOHit(0.0f, 0.1f, strikeAngle));
    seq.Insert(0.1f,
               Tween::Move(t, b0 - fwd * (s * static_cast<float>(swordPower) + 1.0f) - up, 0.1f)
                   .SetEase(Ease::Linear));
    seq.Insert(0.2f, Tween::Move(t, bf - fwd * 2.0f - up, row).SetEase(Ease::Linear));
    for (int i = 0; i < factor; ++i) {
        seq.InsertCallback(0.1f + static_cast<float>(i) / 60.0f, [this, finish, i, power] {
            // One step off the blade for every `power` blocks.
            if (i % power == 0 && sword) sword->SizeReduction(sword->power - i / power);
            if (ScoreFactor* block = finish->GetFactor(i)) block->Hit(true);
            finish->SetFactor(i + 1);
        });
    }
    seq.InsertCallback(0.7f + row, [this, level] {
        CompleteLevel();
        // The body stayed behind at the line: the camera goes back to it for the cheer.
        ikControl->setEnabled(false);
        if (View* view = Game::activeView()) view->followTarget.Reset(animator->gameObject());
        animator->SetBool("Jump", false);
        animator->SetTrigger("Win");
        control->SetParent(level);
        Transform* root = transform();
        Tween::Move(root, root->up() * 3.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    });
}

void Player::Build() {
    run_ = 1.0f;
    animator->SetFloat("Run", run_);
    std::vector<Handle<Rigidbody>> pieces;
    if (Backpack* backpack = Backpack::active())
        for (const Handle<Rigidbody>& body : backpack->bodies)
            if (body) pieces.push_back(body);
    const int n = static_cast<int>(pieces.size());
    float speed = static_cast<float>(Config::data().playerSpeed);
    if (speed <= 0.0f) {
        Log::Warning("Player: playerSpeed " + std::to_string(Config::data().playerSpeed) +
                     " taken as 1 for the build walk");
        speed = 1.0f;
    }
    const float x = static_cast<float>(n) * 0.05f;
    const float d = x / speed;
    Transform* t = transform();
    const Vector3 shift = t->up() * 0.1f - t->right() * 0.5f;
    ::Finish* finish = LevelFinish();
    const Vector3 ahead = (finish ? finish->transform() : t)->forward();

    // Every piece laid raises the factor by one, up to the row's length, as a strike does in
    // the Slice finish; the label follows.
    factor = 0;
    if (finish) finish->SetFactor(0);

    Sequence seq = Sequence::Create(this);
    if (n > 0) seq.Insert(0.0f, Tween::Move(t, ahead * x, d).SetRelative().SetEase(Ease::Linear));
    // The last collected goes down first, each at the character's feet as it walks.
    for (int j = 0; j < n; ++j) {
        Handle<Rigidbody> piece = pieces[static_cast<size_t>(n - 1 - j)];
        seq.InsertCallback(d / static_cast<float>(n) * static_cast<float>(j), [this, piece, shift] {
            if (::Finish* row = LevelFinish(); row && factor < row->factorsCount)
                row->SetFactor(++factor);
            Rigidbody* body = piece.get();
            if (!body) return;
            Transform* p = body->transform();
            p->SetParent(LevelNode());
            Tween::Kill(p);  // still settling onto the stack
            Transform* me = transform();
            float r = Random::Range(-0.1f, 0.1f);
            Vector3 end = me->position() + me->forward() * 0.5f + shift + me->right() * r;
            Tween::Jump(p, end, 1.0f, 1, 0.25f);
            Tween::Scale(p, 1.0f, 0.25f);
        });
    }
    seq.InsertCallback(d, [this] {
        // The walk is over: the legs stop, so the turn and the cheer play standing.
        animator->SetFloat("Run", 0.0f);
        ikControl->setEnabled(false);
        if (!sword || !hand) return;
        // Made here, after the sword has changed hands, so they start from its pose in the hand.
        Transform* blade = sword->transform();
        blade->SetParent(hand);
        Tween::LocalRotate(blade, {-90.0f, -90.0f, -90.0f}, 0.25f);
        Tween::LocalMove(blade, Vector3::zero(), 0.25f);
    });
    // Facing ahead, to the level-complete camera in front.
    seq.Insert(
        d, Tween::LocalRotate(animator->transform(), Vector3::zero(), 0.5f).SetEase(Ease::Linear));
    seq.InsertCallback(d + 0.5f, [this] { animator->SetTrigger("Win"); });
    seq.InsertCallback(d + 1.0f, [] { CompleteLevel(); });
}

Tween Player::DOHit(float value, float duration, float angle) {
    return Tween::To([this] { return hit_; },
                     [this, angle](float v) {
                         hit_ = v;
                         animator->SetFloat("Hit", hit_);
                         control->setLocalEulerAngles({angle * hit_, 0.0f, 0.0f});
                     },
                     value, duration)
        .SetEase(Ease::Linear)
        .SetLink(this);
}
