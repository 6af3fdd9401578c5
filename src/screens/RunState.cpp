#include "screens/RunState.h"

#include "core/Game.h"
#include "level/Level.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/Motion.h"
#include "services/Effect.h"

namespace {
void Bump(Label* label) {
    if (label) Motion::Bump(label->transform(), 0.1f);
}

void SetShown(Label* label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

void RunState::Awake() { Hide(); }

void RunState::Show() {
    gameObject()->SetActive(true);
    Game* game = Game::active();
    if (bonusText) {
        bool bonus = game && game->level && game->level->isBonus;
        SetShown(bonusText, bonus);
        if (bonus) {
            Transform* node = bonusText->transform();
            Tween::Kill(node);
            Tween::Kill(bonusText);
            node->setLocalScale(Vector3::zero());
            bonusText->color = Color::white();
            Label* banner = bonusText;
            Tween::Scale(node, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([banner] {
                UiTweens::Fade(banner, 0.0f, 0.5f).SetDelay(0.5f);
            });
        }
    }
    AddScore(0);
    WritePower();
    bool numbers = !(game && game->creative);
    SetShown(scoreText, numbers);
    SetShown(powerText, numbers);
}

void RunState::Hide() { gameObject()->SetActive(false); }

void RunState::Scale(const std::string& text) {
    if (scaleText) {
        SetShown(scaleText, true);
        scaleText->text = text;
        // A change during a running pop-up starts it again with the new text.
        Tween::Kill(scaleText);
        scaleText->setAlpha(1.0f);
        UiTweens::Fade(scaleText, 0.5f, 0.25f);
        Label* popup = scaleText;
        Motion::Bump(scaleText->transform(), 0.25f).OnComplete([popup] {
            popup->gameObject()->SetActive(false);
        });
    }
    WritePower();
    Bump(powerText);
}

void RunState::AddScore(int value) {
    Player* player = Game::activePlayer();
    if (player) player->score += value;
    if (scoreText) scoreText->text = std::to_string(player ? player->score : 0);
    Bump(scoreText);
}

void RunState::Menu() {
    if (Effect* effect = Effect::active()) effect->Click();
    Hide();
    if (Game* game = Game::active()) game->Retry();
}

void RunState::WritePower() {
    Player* player = Game::activePlayer();
    if (powerText && player && player->sword)
        powerText->text = std::to_string(player->sword->power);
}
