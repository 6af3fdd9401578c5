/*
 * Starts the level's finish when the runner, not the blade, crosses the line. Without an active
 * level or a finish the crossing starts nothing.
 */
#include "items/FinishLine.h"

#include "core/Game.h"
#include "level/Level.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "runner/Finish.h"

void FinishLine::Awake() {
    Item::Awake();
    Check::Wired("FinishLine", "content/ItemContent.cpp", {{"arch", arch}});
}

void FinishLine::Start() {
    // The finish is looked up among the parents; without one the arch keeps its own scale.
    const Finish* finish = gameObject()->GetComponentInParent<Finish>();
    if (finish && finish->type == FinishType::Throw) arch->setLocalScale({1.0f, 1.45f, 1.0f});
}

void FinishLine::Enter(Sword& /*sword*/) {}

void FinishLine::Enter(Player& player) {
    Item::Enter(player);
    Level* level = Game::activeLevel();
    if (level && level->finish) level->finish->Enter();
}
