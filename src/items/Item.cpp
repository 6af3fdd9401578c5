/*
 * Supplies the base contact step that Grow, Shield, MoveShield and Multiplier run before their own
 * effects.
 */
#include "items/Item.h"

#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

void Item::Enter(Sword& /*sword*/) {
    if (coll) coll->setEnabled(false);
}

void Item::Enter(Player& /*player*/) {
    if (coll) coll->setIsTrigger(false);
}

void Item::OnDestroy() { Tween::Kill(transform()); }
