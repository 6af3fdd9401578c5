/*
 * Each handler changes a stored value, a shared static offset or the live scene, then calls the
 * active game where the run or menu has to follow. Handlers that leave a run hide the run screen
 * before that call, and without an active game both steps are skipped. The Write methods copy a
 * setting into its label. The Apply methods set a label together with the camera or view, so
 * storing a new angle or field of view is paired with an Apply call. Awake runs both kinds once,
 * so the panel starts in step with the settings.
 */
#include "devtools/Cheats.h"

#include <cmath>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/FactorUp.h"
#include "economy/PowerUp.h"
#include "economy/Shop.h"
#include "level/Box.h"
#include "level/Theme.h"
#include "platform/input/Input.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"
#include "screens/Info.h"
#include "screens/MenuState.h"
#include "screens/RunState.h"
#include "services/Ad.h"
#include "services/Effect.h"

namespace {
constexpr int kStep = 5;            // degrees per press of the camera buttons
constexpr int kMoneyGift = 100000;  // per press of Money
constexpr int kResetFov = 85;       // the field of view after a progress reset

// The active view's camera takes precedence over the main one. Callers test the result for null.
Camera* CurrentCamera() {
    View* view = Game::activeView();
    return view && view->cam ? view->cam : Camera::main();
}

void HideRunScreen() {
    if (Game* game = Game::active()) game->run->Hide();
}

// A slot for which product(i) gives null is skipped.
void UnlockAll(Shop* shop) {
    for (size_t i = 0; i < shop->products.size(); ++i)
        if (Product* product = shop->product(i)) product->setUnlocked(true);
}
}  // namespace

// The live camera only supplies the default while nothing is stored, and 0 stands in when there is
// no camera.
int Cheats::fovValue() {
    Camera* cam = CurrentCamera();
    return Data::Get("FovValue", cam ? static_cast<int>(std::trunc(cam->fieldOfView)) : 0);
}

void Cheats::setFovValue(int value) { Data::Set("FovValue", value); }

// Truncation goes toward zero, so an unstored angle of -12.8 reads as -12, not -13.
int Cheats::angleValue() {
    View* view = Game::activeView();
    return Data::Get("AngleValue", view ? static_cast<int>(std::trunc(view->angle)) : 0);
}

void Cheats::setAngleValue(int value) { Data::Set("AngleValue", value); }

void Cheats::Awake() {
    // The rest of Awake writes through these pointers, so their wiring is checked first.
    Check::Wired("Cheats", "content/CheatsContent.cpp",
                 {{"menu", menu},
                  {"creative", creative},
                  {"ad", ad},
                  {"fps", fps},
                  {"fov", fov},
                  {"angle", angle},
                  {"bonusRV", bonusRV}});
    counter_ = 0;
    menu->SetActive(false);
    fps->gameObject()->SetActive(false);
    WriteAd();
    WriteCreative();
    // With nothing stored this writes the camera's own value back in whole degrees: 62.5 becomes
    // 62.
    ApplyFov(fovValue());
    ApplyAngle(angleValue());
    WriteBonus();
}

void Cheats::Update() {
    if (shortcutsEnabled()) Shortcuts();
    // The readout's active flag doubles as its on/off switch. The test for a positive delta keeps
    // the division below from dividing by zero; a frame of 0.02 seconds shows 50.
    if (fps->gameObject()->activeSelf() && Time::unscaledDeltaTime > 0.0f)
        // The real frame rate: slow motion after a failure must not read as a faster game.
        fps->text = Text::Format("{0}", Mathf::RoundToInt(1.0f / Time::unscaledDeltaTime));
}

void Cheats::Shortcuts() {
    if (Input::GetKeyDown(Key::R)) Retry();
    if (Input::GetKeyDown(Key::N)) Next();
    if (Input::GetKeyDown(Key::B)) Back();
    if (Input::GetKeyDown(Key::M)) Money();
    if (Input::GetKeyDown(Key::C)) ResetProgress();
    // L toggles from the panel's present state and leaves the tap counter and unlocked_ alone,
    // unlike Show.
    if (Input::GetKeyDown(Key::L)) {
        // The panel holds the screen's touches however it opens.
        bool open = !menu->activeSelf();
        if (open)
            TouchOwners::Take(this, "Cheats");
        else
            TouchOwners::Release(this);
        menu->SetActive(open);
    }
    if (Input::GetKeyDown(Key::S)) Sword();
    if (Input::GetKeyDown(Key::Q)) {
        // The offset changes before Retry, so the restart already sees the new value.
        Box::shift += 1;
        Retry();
    }
    if (Input::GetKeyDown(Key::Alpha8)) {
        Theme::shift -= 1;
        Retry();
    }
    if (Input::GetKeyDown(Key::Alpha9)) {
        Theme::shift += 1;
        Retry();
    }
    if (Input::GetKeyDown(Key::Alpha0)) {
        // Drops whatever the 8 and 9 keys and the panel's theme buttons have added up.
        Theme::shift = 0;
        Retry();
    }
}

void Cheats::Show() {
    counter_ += 1;
    // With maxCounter at 10, taps one to nine return here and the tenth opens the panel. A
    // development build passes on every tap.
    if (!developmentBuild && counter_ != maxCounter) return;
    TouchOwners::Take(this, "Cheats");
    menu->SetActive(true);
    // Counting starts over, so the next opening takes the full number of taps again.
    counter_ = 0;
    // Close leaves this set, which keeps the shortcuts working after the panel is gone.
    unlocked_ = true;
}

void Cheats::Close() {
    Effect::Sound(&Effect::Click);
    TouchOwners::Release(this);
    menu->SetActive(false);
}

// Plays no click itself: panel handlers such as ThemeNext play theirs and then end here.
void Cheats::Retry() {
    HideRunScreen();
    if (Game* game = Game::active()) game->Retry();
}

void Cheats::Next() {
    Effect::Sound(&Effect::Click);
    HideRunScreen();
    if (Game* game = Game::active()) game->Next();
}

void Cheats::Back() {
    Effect::Sound(&Effect::Click);
    HideRunScreen();
    if (Game* game = Game::active()) game->Back();
}

void Cheats::Next10() {
    Effect::Sound(&Effect::Click);
    // The sum is formed in 64 bits, so a level near the top of a 32-bit int does not overflow
    // before setLevel gets it.
    Data::setLevel(int64_t(Data::level()) + 10);
    HideRunScreen();
    if (Game* game = Game::active()) game->Menu();
}

void Cheats::Back10() {
    Effect::Sound(&Effect::Click);
    // The level stops at 0: from 25 this goes to 15, from 4 to 0 instead of -6.
    Data::setLevel(std::max<int64_t>(int64_t(Data::level()) - 10, 0));
    HideRunScreen();
    if (Game* game = Game::active()) game->Menu();
}

void Cheats::Money() {
    Effect::Sound(&Effect::Click);
    Data::setMoney(int64_t(Data::money()) + kMoneyGift);
    if (Game* game = Game::active()) game->info->UpdateMoney();
}

void Cheats::ResetProgress() {
    Effect::Sound(&Effect::Click);
    // Clearing comes first, because the money counter and upgrade prices refreshed below must show
    // the emptied store.
    Data::Clear();
    Game* game = Game::active();
    if (game) game->info->UpdateMoney();
    HideRunScreen();
    if (game) {
        game->menu->powerUp->UpdateCost();
        game->menu->factorUp->UpdateCost();
        game->Menu();
    }
    // Stored after the clear, which would otherwise wipe them. Without stored values, angleValue()
    // and fovValue() would fall back to what the live view and camera happen to hold.
    setAngleValue(0);
    ApplyAngle(0);
    setFovValue(kResetFov);
    ApplyFov(kResetFov);
}

void Cheats::Fps() {
    Effect::Sound(&Effect::Click);
    fps->gameObject()->SetActive(!fps->gameObject()->activeSelf());
}

void Cheats::SaveSession() {
    Effect::Sound(&Effect::Click);
    if (sessionSaver)
        sessionSaver();
    else
        Log::Info("No session is being recorded: sabre --record FILE, or the page's ?record=1");
}

void Cheats::SwordPlus() {
    Effect::Sound(&Effect::Click);
    // The leading :: is needed because inside this class the plain name Sword means the method
    // Cheats::Sword.
    if (::Sword* sword = Game::activeSword()) sword->Growth(1, true);
}

void Cheats::SwordMinus() {
    Effect::Sound(&Effect::Click);
    if (::Sword* sword = Game::activeSword()) sword->Reduction(1);
}

// Shared by the sword and character buttons. The shop's icons set the number of steps, and an
// empty shop returns early, before the modulo could divide by zero.
void Cheats::NextProduct(Shop* shop) {
    if (!shop) return;
    int count = static_cast<int>(shop->icons.size());
    if (count == 0) {
        Log::Warning("Cheats: the shop " + shop->gameObject()->name + " has no products");
        return;
    }
    // An index of -1 (nothing chosen yet) steps to the first product.
    int next = ((shop->index() + 1) % count + count) % count;
    shop->setIndex(next);
    if (Game* game = Game::active()) game->Menu();
}

void Cheats::Sword() { NextProduct(Game::activeSwords()); }

void Cheats::Character() { NextProduct(Game::activeSkins()); }

void Cheats::Unlock() {
    Effect::Sound(&Effect::Click);
    Game* game = Game::active();
    if (!game) return;
    UnlockAll(game->swords);
    UnlockAll(game->skins);
}

// The flag is flipped before its label is written. With no active game nothing flips and the label
// reads "Creative off".
void Cheats::AdMode() {
    Effect::Sound(&Effect::Click);
    if (Game* game = Game::active()) game->creative = !game->creative;
    WriteCreative();
    Retry();
}

void Cheats::Noad() {
    Effect::Sound(&Effect::Click);
    // Flipped first, so the label, the banner check and the restart all come after the new setting
    // is stored.
    Data::setNoAd(!Data::noAd());
    WriteAd();
    if (Ad* front = Ad::active()) front->CheckBanner();
    Retry();
}

void Cheats::BonusForRV() {
    Effect::Sound(&Effect::Click);
    ConfigData& data = Config::data();
    // Alternates between the two states: 0 becomes 1, and 1 becomes (1 + 1) % 2 = 0.
    data.bonusForRV = (data.bonusForRV + 1) % 2;
    WriteBonus();
    Retry();
}

void Cheats::ThemeNext() {
    Effect::Sound(&Effect::Click);
    Theme::shift += 1;
    Retry();
}

void Cheats::ThemeBack() {
    Effect::Sound(&Effect::Click);
    Theme::shift -= 1;
    Retry();
}

// Takes the same steps as the Q key, with a click added.
void Cheats::ShapeNext() {
    Effect::Sound(&Effect::Click);
    Box::shift += 1;
    Retry();
}

void Cheats::ShapeBack() {
    Effect::Sound(&Effect::Click);
    Box::shift -= 1;
    Retry();
}

// The first press starts from the view's own angle if none is stored: 12.8 reads as 12, so 17 is
// stored and applied.
void Cheats::AngleInc() {
    Effect::Sound(&Effect::Click);
    setAngleValue(angleValue() + kStep);
    ApplyAngle(angleValue());
}

void Cheats::AngleDec() {
    Effect::Sound(&Effect::Click);
    setAngleValue(angleValue() - kStep);
    ApplyAngle(angleValue());
}

void Cheats::FOVInc() {
    Effect::Sound(&Effect::Click);
    setFovValue(fovValue() + kStep);
    ApplyFov(fovValue());
}

void Cheats::FOVDec() {
    Effect::Sound(&Effect::Click);
    setFovValue(fovValue() - kStep);
    ApplyFov(fovValue());
}

// The stored flag is negative, so true means "Ad off".
void Cheats::WriteAd() { ad->text = Data::noAd() ? "Ad off" : "Ad on"; }

void Cheats::WriteCreative() {
    Game* game = Game::active();
    creative->text = game && game->creative ? "Creative on" : "Creative off";
}

void Cheats::WriteBonus() {
    bonusRV->text = Config::data().bonusForRV != 0 ? "Bonus RV on" : "Bonus RV off";
}

// The label is written even when there is no camera to change.
void Cheats::ApplyFov(int value) {
    fov->text = Text::Format("FOV {0}", value);
    if (Camera* cam = CurrentCamera()) cam->fieldOfView = static_cast<float>(value);
}

// The angle goes to the view, not straight to the camera as the field of view does.
void Cheats::ApplyAngle(int value) {
    angle->text = Text::Format("Angle {0}", value);
    if (View* view = Game::activeView()) view->angle = static_cast<float>(value);
}
