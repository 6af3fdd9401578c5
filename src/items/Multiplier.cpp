/*
 * Shows a gate's value as its label and material, and on the sword's contact splits the gate
 * before GateRule applies the value to the blade.
 */
#include "items/Multiplier.h"

#include "items/GateRule.h"
#include "platform/log/Check.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "runner/Sword.h"
#include "services/Effect.h"

void Multiplier::Awake() {
    SplitItem::Awake();
    Check::Wired("Multiplier", "content/ItemContent.cpp", {{"text", text}});
}

void Multiplier::DrawValue() { GateRule::Draw(isAdd, value); }

void Multiplier::ShowValue() {
    text->text = GateRule::Label(isAdd, value);
    // Zero takes the plus material. LevelWalk::Repair calls this again after flipping a value's
    // sign, so both looks must be reachable.
    const MaterialRef& look = value < 0 ? minus : plus;
    if (!look) return;
    upperModel->material = look;
    lowerModel->material = look;
}

void Multiplier::Enter(Sword& sword) {
    Item::Enter(sword);
    Split(sword);
    GateRule::TweenLabel(text);
    GateRule::Apply(isAdd, value, sword);
    if (Effect* effect = Effect::active())
        effect->CutMultiplier(transform()->position() + transform()->up(), value > 0);
}
