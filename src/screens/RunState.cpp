/*
 * Shows the active player's score and sword power during a run, plus two passing labels. Show
 * refreshes both numbers, AddScore and Scale update them during play, and Menu hides the overlay
 * before asking the game to retry. The values live on the player and its sword; the labels are
 * only copies.
 */
#include "screens/RunState.h"

#include "core/Game.h"
#include "level/Level.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/Motion.h"
#include "services/Effect.h"

void RunState::Awake() {
    Check::Wired("RunState", "content/ScreensContent.cpp",
                 {{"scoreText", scoreText},
                  {"scaleText", scaleText},
                  {"powerText", powerText},
                  {"bonusText", bonusText}});
    Hide();
}

void RunState::Show() {
    gameObject()->SetActive(true);
    Game* game = Game::active();
    bool bonus = game && game->level && game->level->isBonus;
    Motion::SetShown(bonusText, bonus);
    if (bonus) {
        Transform* node = bonusText->transform();
        // The growth runs on the transform and the fade on the label, so both are stopped before a
        // new banner starts from zero size and full white.
        Tween::Kill(node);
        Tween::Kill(bonusText);
        node->setLocalScale(Vector3::zero());
        bonusText->color = Color::white();
        Label* banner = bonusText;
        // Half a second growing, half waiting and half fading: the banner is gone after 1.5
        // seconds.
        Tween::Scale(node, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([banner] {
            UiTweens::Fade(banner, 0.0f, 0.5f).SetDelay(0.5f);
        });
    }
    // Adding zero leaves the score alone but redraws its label.
    AddScore(0);
    WritePower();
    bool numbers = !(game && game->creative);
    Motion::SetShown(scoreText, numbers);
    Motion::SetShown(powerText, numbers);
}

void RunState::Hide() { gameObject()->SetActive(false); }

void RunState::Scale(const std::string& text) {
    Motion::SetShown(scaleText, true);
    scaleText->text = text;
    // A change during a running pop-up starts it again with the new text.
    Tween::Kill(scaleText);
    // The last pop-up ended at half alpha or was cut off on the way there.
    scaleText->setAlpha(1.0f);
    UiTweens::Fade(scaleText, 0.5f, 0.25f);
    Label* popup = scaleText;
    Motion::Bump(scaleText->transform(), 0.25f).OnComplete([popup] {
        popup->gameObject()->SetActive(false);
    });
    WritePower();
    Motion::Bump(powerText->transform(), 0.1f);
}

void RunState::AddScore(int value) {
    Player* player = Game::activePlayer();
    if (player) player->score += value;
    scoreText->text = std::to_string(player ? player->score : 0);
    Motion::Bump(scoreText->transform(), 0.1f);
}

void RunState::Menu() {
    Effect::Sound(&Effect::Click);
    Hide();
    if (Game* game = Game::active()) game->Retry();
}

void RunState::WritePower() {
    Player* player = Game::activePlayer();
    // Without a player or a sword the old text stays.
    if (player && player->sword) powerText->text = std::to_string(player->sword->power);
}
