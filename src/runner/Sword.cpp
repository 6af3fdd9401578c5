#include "runner/Sword.h"

#include "core/Data.h"
#include "platform/scene/GameObject.h"

void Sword::Growth(int delta, bool /*hasEffect*/) { power = Data::Clamp32(int64_t(power) + delta); }

void Sword::Revive() { gameObject()->SetActive(true); }
