#include "runner/Player.h"

#include "core/Data.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "runner/Sword.h"

int Player::reward() const { return Data::Clamp32(int64_t(factor) * score); }

void Player::SetSword(const Template* swordTemplate) {
    if (sword) DestroyImmediate(sword->gameObject());
    sword = swordTemplate ? swordTemplate->Instantiate<Sword>(transform()) : nullptr;
    if (sword) sword->Growth(Data::power() - sword->power, false);
}

void Player::Fail() { setEnabled(false); }

void Player::Revive() { setEnabled(true); }

void Player::Finish() {}

void Player::Bonus() {}

void Player::Build() {}
