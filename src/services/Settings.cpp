#include "services/Settings.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ConsentService.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "runner/View.h"
#include "services/Analytics.h"
#include "services/Effect.h"
#include "services/Rate.h"

namespace {
void Click() {
    if (Effect* effect = Effect::active()) effect->Click();
}

void SetShown(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void Settings::Show() {
    gameObject()->SetActive(true);
    TouchOwners::Take(this, "Settings");
    ShowSwitches();
    if (zoom) zoom->SetValueWithoutNotify(static_cast<float>(Data::zoom()));
    Click();
}

void Settings::ShowSwitches() {
    SetShown(vibro, Data::vibro());
    SetShown(sound, Data::sound());
}

void Settings::ToggleVibro() {
    Data::setVibro(!Data::vibro());
    SetShown(vibro, Data::vibro());
    Click();
    Analytics::Event("Settings", "Vibro", Data::vibro() ? 1.0f : 0.0f);
}

void Settings::ToggleSound() {
    Data::setSound(!Data::sound());
    SetShown(sound, Data::sound());
    Click();
    Analytics::Event("Settings", "Sound", Data::sound() ? 1.0f : 0.0f);
}

void Settings::ChangeZoom() {
    if (!zoom) return;
    float value = zoom->value();
    int step = Mathf::RoundToInt(value);
    // Stored first: the camera reads the stored step when it next changes state.
    Data::setZoom(step);
    if (Game* game = Game::active(); game && game->view) game->view->UpdateZoom(step);
    Click();
    Analytics::Event("Settings", "Zoom", value);
}

void Settings::Close() {
    Click();
    TouchOwners::Release(this);
    Hide();
}

void Settings::Rate() {
    Click();
    Data::setRateShowed(Data::level());
    if (Game* game = Game::active(); game && game->rate) game->rate->Android();
}

void Settings::PrivacyPolicy() {
    ConsentService* consent = ConsentService::current();
    if (consent && consent->canShowDialog() &&
        consent->userStatus() != ConsentUserStatus::DoesNotApply) {
        consent->ShowDialog();
        return;
    }
    if (SystemBrowser* browser = SystemBrowser::current())
        browser->Open(privacyPolicy);
    else
        Log::Warning("Settings: no system browser to open the privacy policy");
}

void Settings::Hide() { gameObject()->SetActive(false); }

void Settings::OnDisable() {
    // Also called when its buttons are guarded; only leaving the screen lets go.
    if (!gameObject()->activeInHierarchy()) TouchOwners::Release(this);
}
