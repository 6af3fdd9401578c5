#include "screens/BonusState.h"

#include "platform/scene/GameObject.h"

void BonusState::Awake() { Hide(); }

void BonusState::Show() { gameObject()->SetActive(true); }

void BonusState::Hide() { gameObject()->SetActive(false); }
