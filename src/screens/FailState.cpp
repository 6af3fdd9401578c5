#include "screens/FailState.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/Motion.h"
#include "services/Effect.h"
#include "services/L10n.h"

namespace {
bool FreeRevive() { return Data::GetBool("FreeRevive", true); }
}  // namespace

void FailState::Awake() {
    Check::Wired("FailState", "content/ScreensContent.cpp",
                 {{"timer", timer},
                  {"revive", revive},
                  {"heart", heart},
                  {"adIcon", adIcon},
                  {"get", get},
                  {"no", no},
                  {"hint", hint}});
    Hide();
}

void FailState::Show() {
    setEnabled(false);
    ticket_.Close();
    revive->setLocalScale(Vector3::one());
    heart->setLocalScale(Vector3::one());
    timer->setFillAmount(1.0f);
    bool free = FreeRevive();
    adIcon->gameObject()->SetActive(!free);
    get->gameObject()->SetActive(free);
    no->setLocalScale(Vector3::zero());
    hint->gameObject()->SetActive(false);

    showing_.Kill();
    showing_ = Sequence::Create(this);
    // The character falls first; the screen comes a second later.
    showing_.AppendInterval(1.0f);
    Game* game = Game::active();
    if (game && game->creative) {
        showing_.AppendInterval(1.0f).AppendCallback([this] { setEnabled(true); });
    } else {
        showing_.AppendCallback([this] {
            gameObject()->SetActive(true);
            Explain();
            Motion::Pulse(revive, 1.25f, 0.5f, Ease::InOutSine);
            Motion::Pulse(heart, 1.25f, 0.5f, Ease::InOutSine);
            setEnabled(true);
            Tween::Scale(no, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(1.0f);
        });
        showing_.Append(UiTweens::Fill(timer, 0.0f, time).SetEase(Ease::Linear));
    }
    showing_.AppendCallback([this] { Retry(); });
}

// A new player's first fail says what ended it, once the character has fallen and it is clear
// whether the blade ran out of power (it is put away) or the runner walked into a shield.
void FailState::Explain() {
    if (Data::GetBool("FailHint", false)) return;
    Data::SetBool("FailHint", true);
    Sword* sword = Game::activeSword();
    bool powerOut = !sword || !sword->gameObject()->activeSelf();
    hint->text = L10n::T(powerOut ? "OUT OF POWER! PASS + GATES TO GROW THE BLADE"
                                  : "SWING THE BLADE INTO SHIELDS TO BREAK THEM");
    hint->gameObject()->SetActive(true);
}

void FailState::Hide() {
    // A reward that comes after this is for a run that has moved on.
    ticket_.Close();
    showing_.Kill();
    Tween::Kill(revive);
    Tween::Kill(heart);
    Tween::Kill(no);
    gameObject()->SetActive(false);
}

void FailState::Revive() {
    if (!enabled()) return;
    Effect::Sound(&Effect::Click);
    showing_.Kill();
    setEnabled(false);
    if (FreeRevive()) {
        Data::SetBool("FreeRevive", false);
        Revived();
        return;
    }
    // An advertisement that ends without its reward leaves the screen usable again, with the
    // countdown stopped.
    ticket_.Show(
        "Revive", [this] { Revived(); }, [this] { setEnabled(true); });
}

void FailState::Revived() {
    // Only a failed run revives: from any other state the reward has nothing to continue.
    Game* game = Game::active();
    if (!game || game->state != GameState::Fail) return;
    Hide();
    game->Revive();
}

void FailState::Retry() {
    if (!enabled()) return;
    Effect::Sound(&Effect::Click);
    Hide();
    if (Game* game = Game::active()) game->Retry();
}
