/*
 * Keeps the settings panel and the stored settings in step. Show fills the controls from Data;
 * each change is written to Data first, and the icon, the camera, the click feedback and the
 * analytics event follow from it.
 */
#include "services/Settings.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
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

void Settings::Awake() {
    Check::Wired("Settings", "content/PanelsContent.cpp",
                 {{"vibro", vibro}, {"sound", sound}, {"zoom", zoom}});
    Hide();
}

void Settings::Show() {
    gameObject()->SetActive(true);
    TouchOwners::Take(this, "Settings");
    ShowSwitches();
    // Set without notifying, so that opening the panel does not count as a change of zoom.
    zoom->SetValueWithoutNotify(static_cast<float>(Data::zoom()));
    Effect::Sound(&Effect::Click);
}

void Settings::ShowSwitches() {
    vibro->gameObject()->SetActive(Data::vibro());
    sound->gameObject()->SetActive(Data::sound());
}

void Settings::ToggleVibro() {
    // Stored before the click feedback, which obeys the setting: switching vibration on can be
    // felt at once, switching it off gives no pulse. ToggleSound relies on the same order.
    Data::setVibro(!Data::vibro());
    vibro->gameObject()->SetActive(Data::vibro());
    Effect::Sound(&Effect::Click);
    Analytics::Event("Settings", "Vibro", Data::vibro() ? 1.0f : 0.0f);
}

void Settings::ToggleSound() {
    Data::setSound(!Data::sound());
    sound->gameObject()->SetActive(Data::sound());
    Effect::Sound(&Effect::Click);
    Analytics::Event("Settings", "Sound", Data::sound() ? 1.0f : 0.0f);
}

void Settings::ChangeZoom() {
    float value = zoom->value();
    // The camera and the store get the rounded step, analytics the raw position: 1.6 is applied as
    // 2 and reported as 1.6.
    int step = Mathf::RoundToInt(value);
    // Stored first: the camera reads the stored step when it next changes state.
    Data::setZoom(step);
    if (Game* game = Game::active()) game->view->UpdateZoom(step);
    Effect::Sound(&Effect::Click);
    Analytics::Event("Settings", "Zoom", value);
}

void Settings::Close() {
    Effect::Sound(&Effect::Click);
    TouchOwners::Release(this);
    Hide();
}

void Settings::Rate() {
    Effect::Sound(&Effect::Click);
    // Marks this level as asked even when no game is active to pass the request on.
    Data::setRateShowed(Data::level());
    if (Game* game = Game::active()) game->rate->Android();
}

void Settings::PrivacyPolicy() {
    ConsentService* consent = ConsentService::current();
    // The consent dialog comes first; the browser is used when there is no consent service, no
    // dialog to show, or consent does not apply to this player.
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
