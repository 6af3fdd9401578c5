/*
 * Ties a walk-through gate to GateRule, which draws its value, words its label and changes the
 * sword's power. The panel's material follows the sign of the value alone.
 */
#include "items/Door.h"

#include "items/GateRule.h"
#include "platform/log/Check.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "runner/Player.h"

void Door::Awake() {
    Item::Awake();
    Check::Wired("Door", "content/ItemContent.cpp", {{"model", model}, {"text", text}});
}

void Door::DrawValue() { GateRule::Draw(isAdd, value); }

void Door::ShowValue() {
    text->text = GateRule::Label(isAdd, value);
    if (value < 0 && minus)
        model->material = minus;
    else if (value >= 0 && plus)
        model->material = plus;
}

// The blade passing through changes nothing, and leaves the gate live for the runner.
void Door::Enter(Sword& /*sword*/) {}

void Door::Enter(Player& player) {
    // The collider stops being a trigger here, so the gate cannot be applied by a second trigger
    // contact.
    Item::Enter(player);
    GateRule::TweenLabel(text);
    if (player.sword) GateRule::Apply(isAdd, value, *player.sword);
}
