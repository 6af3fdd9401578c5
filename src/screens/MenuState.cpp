/*
 * Runs the menu between two runs. Show hides the optional elements, then starts either one short
 * tutorial or ShowAll; a tutorial ends in ShowAll too, which pops in whatever the stored level
 * allows and is not yet visible. The nodes' active flags are the state the steps share: through
 * them ShowAll skips what a tutorial has already brought in. Update waits for a touch, hides the
 * menu and passes control to Game::Run.
 */
#include "screens/MenuState.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "economy/BonusLevel.h"
#include "economy/FactorUp.h"
#include "economy/Fever.h"
#include "economy/PowerUp.h"
#include "level/Level.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "runner/Control.h"
#include "screens/Info.h"
#include "screens/Motion.h"

namespace {
// The 1.25 s punch follows a 0.25 s pop-in, so it ends at 1.5 s, together with the dimming that
// Show asks of Tutor.
void Emphasise(Transform* node) { Tween::PunchScale(node, Vector3::one() * 0.5f, 1.25f, 3, 0.4f); }
}  // namespace

void MenuState::Awake() {
    Check::Wired("MenuState", "content/ScreensContent.cpp",
                 {{"back", back}, {"move", move}, {"finger", finger}});
    Check::Wired("MenuState", "content/UpgradeContent.cpp",
                 {{"powerUp", powerUp},
                  {"factorUp", factorUp},
                  {"fever", fever},
                  {"bonusLevel", bonusLevel}});
    Hide();
}

void MenuState::Show() {
    gameObject()->SetActive(true);
    Motion::SetShown(bonusLevel, false);

    Game* game = Game::active();
    bool creative = game && game->creative;
    bool bonus = game && game->level && game->level->isBonus;
    int level = Data::level();
    if (bonus && !creative && Config::data().bonusForRV == 1 &&
        BonusLevel::unlockedLevel() != level)
        bonusLevel->Show();

    // These start hidden because ShowAll tells by the active flag what is still to pop in.
    back->gameObject()->SetActive(false);
    Motion::SetShown(move, false);
    Motion::SetShown(powerUp, false);
    Motion::SetShown(factorUp, false);
    if (Info* info = Game::activeInfo()) {
        Motion::SetShown(info->swordShop, false);
        Motion::SetShown(info->characterShop, false);
    }
    Motion::SetShown(fever, false);
    // Creative mode leaves the buttons and the drag hint hidden, yet Update still starts the run
    // on a touch.
    if (creative) return;

    // At most one tutorial, and only on the very level its element unlocks; the flag is stored
    // as it starts, so an interrupted tutorial is not repeated.
    if (level == powerLevel && !Data::GetBool("PowersTutor", false)) {
        ShowPowers(true);
        Data::SetBool("PowersTutor", true);
    } else if (level == feverLevel && !Data::GetBool("FeverTutor", false)) {
        ShowFever(true);
        Data::SetBool("FeverTutor", true);
    } else if (level == shopLevel && !Data::GetBool("ShopTutor", false)) {
        ShowShop(true);
        Data::SetBool("ShopTutor", true);
    } else {
        ShowAll();
        return;
    }
    // With the default levels, a first visit at level 2 has popped in an unbought fever by now;
    // 1.5 s later ShowAll adds the upgrades, skips the visible fever and leaves out the shops,
    // which need level 3.
    Tutor(1.5f, [this] { ShowAll(); });
}

void MenuState::Hide() {
    gameObject()->SetActive(false);
    Tween::Kill(finger);
}

void MenuState::MoneyChanged() {
    powerUp->UpdateCost();
    factorUp->UpdateCost();
    fever->UpdateCost();
}

// A duration of 1.5 s splits into 0.25 s of fading in, 1.0 s of holding and 0.25 s of fading out,
// so `duration` has to be at least 0.5. A call during a running tutorial replaces it and drops its
// callback.
void MenuState::Tutor(float duration, std::function<void()> callback) {
    TouchOwners::Take(this, "Tutorial");
    tutor_.Kill();
    Sequence s = Sequence::Create(this);
    tutor_ = s;
    back->gameObject()->SetActive(true);
    back->color = Color::clear();
    s.Append(UiTweens::Fade(back, 0.75f, 0.25f));
    s.AppendInterval(duration - 0.5f);
    s.Append(UiTweens::Fade(back, 0.0f, 0.25f));
    // Kept on the screen, so the sequence's inline callback stays small.
    tutorDone_ = std::move(callback);
    s.AppendCallback([this] {
        TouchOwners::Release(this);
        back->gameObject()->SetActive(false);
        // Moved out before the call because the callback may start another tutorial, which stores
        // its own callback in tutorDone_; clearing the field afterwards would lose that one.
        std::function<void()> done = std::move(tutorDone_);
        tutorDone_ = nullptr;
        if (done) done();
    });
}

void MenuState::ShowAll() {
    ShowMove();
    int level = Data::level();
    if (level >= powerLevel && !Motion::Shown(powerUp->transform())) ShowPowers(false);
    if (level >= feverLevel && !Motion::Shown(fever->transform())) ShowFever(false);
    Info* info = Game::activeInfo();
    if (level >= shopLevel && info && !Motion::Shown(info->swordShop->transform())) ShowShop(false);
}

void MenuState::ShowPowers(bool tutor) {
    Motion::PopIn(powerUp->transform());
    // Both pops last 0.25 s, so the end of the second serves for the pair.
    Tween last = Motion::PopIn(factorUp->transform());
    if (tutor)
        last.OnComplete([this] {
            Emphasise(powerUp->transform());
            Emphasise(factorUp->transform());
        });
}

void MenuState::ShowFever(bool tutor) {
    if (Fever::feverLevel() == Data::level()) {
        // Bought for this level already: the new player gets it again, the button stays away.
        fever->Use();
        return;
    }
    Tween pop = Motion::PopIn(fever->transform());
    if (tutor) pop.OnComplete([this] { Emphasise(fever->transform()); });
}

void MenuState::ShowShop(bool tutor) {
    Info* info = Game::activeInfo();
    if (!info) return;
    Transform* sword = info->swordShop->transform();
    Transform* character = info->characterShop->transform();
    Motion::PopIn(character);
    Tween last = Motion::PopIn(sword);
    if (tutor)
        last.OnComplete([sword, character] {
            Emphasise(sword);
            Emphasise(character);
        });
}

void MenuState::ShowMove() {
    move->gameObject()->SetActive(true);
    move->setLocalScale(Vector3::zero());
    // The sweep loops without end, so it is stopped before the finger returns to its start; from x
    // 180 it then swings to -155 and back, one second each way.
    Tween::Kill(finger);
    finger->setLocalPosition({180, -55, 0});
    // The hint's pop-in is only motion: a touch during it starts the run like any other.
    Tween::Kill(move);
    Tween::Scale(move, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([this] {
        Tween::LocalMove(finger, {-155, -55, 0}, 1.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    });
}

void MenuState::Update() {
    if (!Control::down) return;
    // Hide comes first, so the menu is inactive and the finger loop stopped when Run begins.
    Hide();
    if (Game* game = Game::active()) game->Run();
}
