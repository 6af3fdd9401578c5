/*
 * Drives the failure screen from one sequence, showing_: a wait, the entrance, the countdown, then
 * Retry. Revive kills that sequence so that the countdown cannot restart the level while a revive
 * is under way, and Revived hides the screen before calling Game::Revive. The automatic Retry is
 * held to the same enabled check as a press.
 */
#include "screens/FailState.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Motion.h"
#include "services/Ad.h"
#include "services/Effect.h"

namespace {
bool FreeRevive() { return Data::GetBool("FreeRevive", true); }

void Click() {
    if (Effect* effect = Effect::active()) effect->Click();
}
}  // namespace

void FailState::Awake() { Hide(); }

void FailState::Show() {
    setEnabled(false);
    // A re-enable still pending from an earlier revive could open the input during this new wait.
    reenable_.Kill();
    if (revive) revive->setLocalScale(Vector3::one());
    if (heart) heart->setLocalScale(Vector3::one());
    if (timer) timer->setFillAmount(1.0f);
    bool free = FreeRevive();
    if (adIcon) adIcon->gameObject()->SetActive(!free);
    if (get) get->gameObject()->SetActive(free);
    if (no) no->setLocalScale(Vector3::zero());

    showing_.Kill();
    showing_ = Sequence::Create(this);
    // The character falls first; the screen comes a second later.
    showing_.AppendInterval(1.0f);
    Game* game = Game::active();
    if (game && game->creative) {
        // Retry needs the flag on, so it is set just before the closing callback: the level
        // restarts after 1 + 1 = 2 s, without Show activating the screen.
        showing_.AppendInterval(1.0f).AppendCallback([this] { setEnabled(true); });
    } else {
        showing_.AppendCallback([this] {
            gameObject()->SetActive(true);
            Motion::Pulse(revive, 1.25f, 0.5f, Ease::InOutSine);
            Motion::Pulse(heart, 1.25f, 0.5f, Ease::InOutSine);
            setEnabled(true);
            if (no) Tween::Scale(no, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(1.0f);
        });
        if (timer)
            showing_.Append(UiTweens::Fill(timer, 0.0f, time).SetEase(Ease::Linear));
        else
            showing_.AppendInterval(time);
    }
    // With time at 5, an untouched screen retries 1 + 5 = 6 s after Show.
    showing_.AppendCallback([this] { Retry(); });
}

void FailState::Hide() {
    showing_.Kill();
    // These animations are started from a callback and are not part of showing_, so killing the
    // sequence does not stop them.
    if (revive) Tween::Kill(revive);
    if (heart) Tween::Kill(heart);
    if (no) Tween::Kill(no);
    gameObject()->SetActive(false);
}

void FailState::Revive() {
    if (!enabled()) return;
    Click();
    // The countdown is not resumed later: if the advertisement brings no reward, the screen waits
    // for another Revive or Retry.
    showing_.Kill();
    setEnabled(false);
    if (FreeRevive()) {
        Data::SetBool("FreeRevive", false);
        Revived();
        return;
    }
    // A closed or failed advertisement leaves the screen usable again after 2 s.
    reenable_ = Sequence::Create(this);
    reenable_.AppendInterval(2.0f).AppendCallback([this] { setEnabled(true); });
    if (Ad* ad = Ad::active()) ad->ShowRewarded("Revive", [this] { Revived(); });
}

void FailState::Revived() {
    Hide();
    if (Game* game = Game::active()) game->Revive();
}

void FailState::Retry() {
    if (!enabled()) return;
    Click();
    Hide();
    if (Game* game = Game::active()) game->Retry();
}
