#include "economy/BonusLevel.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "screens/MenuState.h"
#include "screens/Motion.h"
#include "screens/RunState.h"
#include "services/Ad.h"
#include "services/Effect.h"

int BonusLevel::unlockedLevel() { return Data::Get("UnlockedLevel", 0); }

Transform* BonusLevel::runNode() const { return run ? run->transform() : nullptr; }

Transform* BonusLevel::nextNode() const { return next ? next->transform() : nullptr; }

void BonusLevel::Release() {
    holding_ = false;
    TouchOwners::Release(this);
}

void BonusLevel::OnDisable() {
    // Only when the offer goes away: the buttons' guard disables the behaviour too.
    if (holding_ && !gameObject()->activeInHierarchy()) Release();
}

void BonusLevel::Show() {
    // No touch starts the run while the offer is up.
    TouchOwners::Take(this, "BonusLevel");
    holding_ = true;
    gameObject()->SetActive(true);
    if (panel) {
        Tween::Kill(panel);
        panel->setLocalScale(Vector3::zero());
    }
    if (Transform* node = nextNode()) {
        Tween::Kill(node);
        node->setLocalScale(Vector3::zero());
    }
    if (Transform* node = runNode()) {
        Tween::Kill(node);
        node->setLocalScale(Vector3::one());
    }
    opening_.Kill();
    opening_ = Sequence::Create(this);
    if (panel)
        opening_.Append(Tween::Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack));
    else
        opening_.AppendInterval(0.25f);
    opening_.AppendCallback([this] { Motion::Pulse(runNode(), 1.25f, 0.5f, Ease::InOutSine); });
    opening_.AppendInterval(1.0f);
    if (Transform* node = nextNode())
        opening_.Append(Tween::Scale(node, 1.0f, 0.5f).SetEase(Ease::OutBack));
    // The play button works from the start.
    setEnabled(true);
}

void BonusLevel::StartBonus() {
    if (!enabled()) return;
    setEnabled(false);
    if (Transform* node = runNode()) Tween::Kill(node);
    if (Effect* effect = Effect::active()) effect->Click();
    // A closed or failed ad leaves the card usable again after 2 s.
    Sequence::Create(this).AppendInterval(2.0f).AppendCallback([this] { setEnabled(true); });
    if (Ad* ad = Ad::active()) ad->ShowRewarded("BonusLevel", [this] { RunBonus(); });
}

void BonusLevel::RunBonus() {
    Data::Set("UnlockedLevel", Data::level());
    opening_.Kill();
    auto close = [this] {
        Release();
        gameObject()->SetActive(false);
    };
    if (!panel) {
        close();
        return;
    }
    Tween::Scale(panel, 0.0f, 0.25f).SetEase(Ease::InBack).OnComplete(close);
}

void BonusLevel::Next() {
    if (!enabled()) return;
    setEnabled(false);
    if (Effect* effect = Effect::active()) effect->Click();
    if (Transform* node = runNode()) Tween::Kill(node);
    opening_.Kill();
    auto skip = [this] {
        Release();
        gameObject()->SetActive(false);
        Game* game = Game::active();
        if (!game) return;
        if (game->run) game->run->Hide();
        // The level is left as after a completion: the menu goes with it.
        if (game->menu) game->menu->Hide();
        game->AfterComplete();
    };
    if (!panel) {
        skip();
        return;
    }
    Tween::Scale(panel, 0.0f, 0.25f).SetEase(Ease::InBack).OnComplete(skip);
}
