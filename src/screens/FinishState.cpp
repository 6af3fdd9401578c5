#include "screens/FinishState.h"

#include "platform/scene/GameObject.h"

void FinishState::Awake() { Hide(); }

void FinishState::Show() { gameObject()->SetActive(true); }

void FinishState::Hide() { gameObject()->SetActive(false); }
