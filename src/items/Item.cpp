/*
 * Provides the contact defaults that item kinds build on: the blade switches the collider off,
 * while the runner makes it solid.
 */
#include "items/Item.h"

#include "platform/log/Check.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

void Item::Awake() { Check::Wired("Item", "content/ItemContent.cpp", {{"coll", coll}}); }

void Item::Enter(Sword& /*sword*/) { coll->setEnabled(false); }

void Item::Enter(Player& /*player*/) { coll->setIsTrigger(false); }

void Item::OnDestroy() { Tween::Kill(transform()); }
