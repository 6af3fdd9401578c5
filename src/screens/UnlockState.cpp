#include "screens/UnlockState.h"

#include "platform/scene/GameObject.h"

void UnlockState::Awake() { Hide(); }

void UnlockState::Show() { gameObject()->SetActive(true); }

void UnlockState::Hide() { gameObject()->SetActive(false); }
