/*
 * Opens a timed window of tapping and closes it with the player's last hit. Show brings in the
 * hint and the clock, then enables Update, whose first tap starts the countdown; when that runs
 * out, Hide takes the screen away and asks for the hit.
 */
#include "screens/FinishState.h"

#include "core/Game.h"
#include "level/Level.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Control.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "screens/Motion.h"

void FinishState::Awake() {
    Check::Wired("FinishState", "content/ResultScreens.cpp",
                 {{"clock", clock}, {"timer", timer}, {"hint", hint}});
    gameObject()->SetActive(false);
}

void FinishState::Show() {
    gameObject()->SetActive(true);
    Transform* hintNode = hint->transform();
    hintNode->setLocalScale(Vector3::zero());
    clock->setLocalScale(Vector3::zero());
    timer->setFillAmount(1.0f);
    tapStarted = false;
    setEnabled(false);

    Level* level = Game::activeLevel();
    // Leaves with the hint and the clock at zero scale and the behaviour disabled, so other
    // finishes get no prompt and no countdown.
    if (!level || !level->finish || level->finish->type != FinishType::Slice) return;

    Sequence s = Sequence::Create(this);
    s.AppendInterval(0.25f);
    s.Append(Tween::Scale(hintNode, 1.0f, 0.5f).SetEase(Ease::OutBack));
    // Inserted at 0.25 s to grow beside the hint, not after it; both are done at 0.75 s.
    s.Insert(0.25f, Tween::Scale(clock, 1.0f, 0.5f).SetEase(Ease::OutBack));
    s.AppendCallback([this, hintNode] {
        setEnabled(true);
        Tween::Scale(hintNode, 1.25f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    });
}

void FinishState::Update() {
    if (!Control::down || tapStarted) return;
    // Without this flag every further tap would start another countdown with its own Hide.
    tapStarted = true;
    UiTweens::Fill(timer, 0.0f, time_).SetEase(Ease::Linear).OnComplete([this] { Hide(); });
}

void FinishState::Hide() {
    gameObject()->SetActive(false);
    Tween::Kill(hint->transform());
    // The clock of a finish that is over (the level left meanwhile) strikes nothing.
    Game* game = Game::active();
    // Hiding during the Finish state strikes even if the clock has not run out.
    if (game && game->state == GameState::Finish && game->player) game->player->LastHit();
}
