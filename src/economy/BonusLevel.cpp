#include "economy/BonusLevel.h"

#include "core/AdTicket.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "screens/MenuState.h"
#include "screens/Motion.h"
#include "screens/RunState.h"
#include "services/Effect.h"

int BonusLevel::unlockedLevel() { return Data::Get("UnlockedLevel", 0); }

void BonusLevel::Awake() {
    Check::Wired("BonusLevel", "content/UpgradeContent.cpp",
                 {{"panel", panel}, {"run", run}, {"next", next}});
}

void BonusLevel::Release() {
    holding_ = false;
    TouchOwners::Release(this);
}

void BonusLevel::OnDisable() {
    // Only when the offer goes away: the buttons' guard disables the behaviour too.
    if (!holding_ || gameObject()->activeInHierarchy()) return;
    Release();
    // Put away from outside while open: neither the ad's answer nor a closing card acts on the
    // menu that comes next.
    ticket_.Close();
    Tween::Kill(panel);
    opening_.Kill();
}

void BonusLevel::Show() {
    ticket_.Close();
    // No touch starts the run while the offer is up.
    TouchOwners::Take(this, "BonusLevel");
    holding_ = true;
    gameObject()->SetActive(true);
    Tween::Kill(panel);
    panel->setLocalScale(Vector3::zero());
    Tween::Kill(next->transform());
    next->transform()->setLocalScale(Vector3::zero());
    Tween::Kill(run->transform());
    run->transform()->setLocalScale(Vector3::one());
    opening_.Kill();
    opening_ = Sequence::Create(this);
    opening_.Append(Tween::Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack));
    opening_.AppendCallback(
        [this] { Motion::Pulse(run->transform(), 1.25f, 0.5f, Ease::InOutSine); });
    opening_.AppendInterval(1.0f);
    opening_.Append(Tween::Scale(next->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
    // The play button works from the start.
    setEnabled(true);
}

void BonusLevel::StartBonus() {
    if (!enabled()) return;
    setEnabled(false);
    Tween::Kill(run->transform());
    Effect::Sound(&Effect::Click);
    // An ad that ends without its reward leaves the card usable again.
    ticket_.Show(
        "BonusLevel", [this] { RunBonus(); }, [this] { setEnabled(true); });
}

void BonusLevel::RunBonus() {
    // Only for the offer still open on the menu it was made for.
    Game* game = Game::active();
    if (!holding_ || !gameObject()->activeInHierarchy() || !game || game->state != GameState::Menu)
        return;
    ticket_.Close();
    setEnabled(false);
    Data::Set("UnlockedLevel", Data::level());
    opening_.Kill();
    auto close = [this] {
        Release();
        gameObject()->SetActive(false);
    };
    Tween::Scale(panel, 0.0f, 0.25f).SetEase(Ease::InBack).OnComplete(close);
}

void BonusLevel::Next() {
    if (!enabled()) return;
    setEnabled(false);
    ticket_.Close();
    Effect::Sound(&Effect::Click);
    Tween::Kill(run->transform());
    opening_.Kill();
    auto skip = [this] {
        Release();
        gameObject()->SetActive(false);
        Game* game = Game::active();
        if (!game) return;
        if (game->run) game->run->Hide();
        // The level is left as after a completion, with nothing to pay, and stored so: a
        // restart on a later screen moves on instead of offering the level and its rewards
        // again.
        Data::setLevelComplete(true);
        Data::setLevelMoney(0);
        Data::Save();
        if (game->menu) game->menu->Hide();
        game->AfterComplete();
    };
    Tween::Scale(panel, 0.0f, 0.25f).SetEase(Ease::InBack).OnComplete(skip);
}
