/*
 * Stops a swinging pointer on a tap and turns its place into the power of the player's throw. Show
 * resets the screen and queues one sequence: the meter grows, the pointer and the wind-up start
 * looping, the tutorial plays if still due, and only then are taps let in. Update takes a single
 * tap, and the throw follows once the chosen zone has finished its punch.
 */
#include "screens/BonusState.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "services/Effect.h"

// Each bound belongs to the zone above it: 0.38f is not below 0.38f, so it gives zone 2 and power
// 3. Values beyond 0 to 1 fall into the end zones, which keeps the index within `powers`.
BonusState::Zone BonusState::ZoneFor(float value) {
    if (value < 0.16f) return {0, 1};
    if (value < 0.38f) return {1, 2};
    if (value < 0.62f) return {2, 3};
    if (value < 0.84f) return {3, 2};
    return {4, 1};
}

void BonusState::Awake() {
    Check::Wired("BonusState", "content/ResultScreens.cpp",
                 {{"back", back},
                  {"hint", hint},
                  {"power", power},
                  {"powers[0]", powers[0]},
                  {"powers[1]", powers[1]},
                  {"powers[2]", powers[2]},
                  {"powers[3]", powers[3]},
                  {"powers[4]", powers[4]}});
    gameObject()->SetActive(false);
}

void BonusState::Show() {
    gameObject()->SetActive(true);
    back->gameObject()->SetActive(false);
    Transform* hintNode = hint->transform();
    Transform* meter = power->transform();
    hintNode->setLocalScale(Vector3::zero());
    meter->setLocalScale(Vector3::zero());
    power->setValue(0.0f);
    setEnabled(false);

    Sequence s = Sequence::Create(this);
    s.Append(Tween::Scale(meter, 1.0f, 0.5f).SetEase(Ease::OutBack));
    s.AppendCallback([this] {
        // Endless loops start from a callback instead of being appended, so the steps after them
        // still run. The shared time and ease keep the wind-up in step with the pointer.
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
        back->gameObject()->SetActive(true);
        back->color = Color::clear();
        s.Append(UiTweens::Fade(back, 0.75f, 0.25f));
        s.Append(Tween::PunchScale(meter, Vector3::one() * 0.25f, 1.0f, 3, 0.4f));
        s.Append(UiTweens::Fade(back, 0.0f, 0.25f));
        // Recorded while the sequence is being built, so a tutorial cut short is not shown again.
        Data::SetBool("BonusTutor", true);
    }
    // Reached 2 s into the sequence with the tutorial (0.5 + 0.25 + 1 + 0.25), after 0.5 s without
    // it.
    s.AppendCallback([this] { setEnabled(true); });
    s.Append(Tween::Scale(hintNode, 1.0f, 0.5f).SetEase(Ease::OutBack));
}

void BonusState::Update() {
    if (!Control::down) return;
    Effect::Sound(&Effect::Click);
    Tween::Scale(hint->transform(), 0.0f, 0.25f);
    setEnabled(false);
    // The pointer is stopped before its value is read below, so the zone used is the one it rests
    // in.
    Tween::Kill(power);
    throwing_.Kill();

    Zone zone = ZoneFor(power->value());
    int throwPower = zone.power;
    auto land = [this, throwPower] {
        Hide();
        // Only into the finish it was aimed for, not a level built meanwhile.
        Game* game = Game::active();
        Player* player = Game::activePlayer();
        if (game && player && game->state == GameState::Bonus) player->Throw(throwPower);
    };
    Image* image = powers[static_cast<size_t>(zone.index)];
    Tween::PunchScale(image->transform(), Vector3{0.0f, 0.5f, 0.0f}, 0.5f, 1, 1.0f)
        .OnComplete(std::move(land));
}

void BonusState::Hide() {
    gameObject()->SetActive(false);
    Tween::Kill(hint->transform());
}
