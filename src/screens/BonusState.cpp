#include "screens/BonusState.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "services/Effect.h"

BonusState::Zone BonusState::ZoneFor(float value) {
    if (value < 0.16f) return {0, 1};
    if (value < 0.38f) return {1, 2};
    if (value < 0.62f) return {2, 3};
    if (value < 0.84f) return {3, 2};
    return {4, 1};
}

void BonusState::Awake() { gameObject()->SetActive(false); }

void BonusState::Show() {
    gameObject()->SetActive(true);
    if (back) back->gameObject()->SetActive(false);
    Transform* hintNode = hint ? hint->transform() : nullptr;
    Transform* meter = power ? power->transform() : nullptr;
    if (hintNode) hintNode->setLocalScale(Vector3::zero());
    if (meter) meter->setLocalScale(Vector3::zero());
    if (power) power->setValue(0.0f);
    setEnabled(false);

    Sequence s = Sequence::Create(this);
    if (meter) s.Append(Tween::Scale(meter, 1.0f, 0.5f).SetEase(Ease::OutBack));
    s.AppendCallback([this] {
        if (power)
            UiTweens::SliderValue(power, 1.0f, time)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        if (Player* player = Game::activePlayer())
            throwing_ = player->DOHit(1.0f, time, -170.0f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo);
    });

    Game* game = Game::active();
    if (!(game && game->creative) && !Data::GetBool("BonusTutor", false)) {
        // The pointer already swings during the tutorial; taps count only after it.
        if (back) {
            back->gameObject()->SetActive(true);
            back->color = Color::clear();
            s.Append(UiTweens::Fade(back, 0.75f, 0.25f));
        } else {
            s.AppendInterval(0.25f);
        }
        if (meter)
            s.Append(Tween::PunchScale(meter, Vector3::one() * 0.25f, 1.0f, 3, 0.4f));
        else
            s.AppendInterval(1.0f);
        if (back)
            s.Append(UiTweens::Fade(back, 0.0f, 0.25f));
        else
            s.AppendInterval(0.25f);
        Data::SetBool("BonusTutor", true);
    }
    s.AppendCallback([this] { setEnabled(true); });
    if (hintNode) s.Append(Tween::Scale(hintNode, 1.0f, 0.5f).SetEase(Ease::OutBack));
}

void BonusState::Update() {
    if (!Control::down) return;
    if (Effect* effect = Effect::active()) effect->Click();
    if (hint) Tween::Scale(hint->transform(), 0.0f, 0.25f);
    setEnabled(false);
    if (power) Tween::Kill(power);
    throwing_.Kill();

    Zone zone = ZoneFor(power ? power->value() : 0.0f);
    int throwPower = zone.power;
    auto land = [this, throwPower] {
        Hide();
        // Only into the finish it was aimed for, not a level built meanwhile.
        Game* game = Game::active();
        Player* player = Game::activePlayer();
        if (game && player && game->state == GameState::Bonus) player->Throw(throwPower);
    };
    Image* image = powers[static_cast<size_t>(zone.index)];
    if (image)
        Tween::PunchScale(image->transform(), Vector3{0.0f, 0.5f, 0.0f}, 0.5f, 1, 1.0f)
            .OnComplete(std::move(land));
    else
        Tween::DelayedCall(0.5f, std::move(land), this);
}

void BonusState::Hide() {
    gameObject()->SetActive(false);
    if (hint) Tween::Kill(hint->transform());
}
