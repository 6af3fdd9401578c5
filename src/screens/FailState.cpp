#include "screens/FailState.h"

#include "platform/scene/GameObject.h"

void FailState::Awake() { Hide(); }

void FailState::Show() { gameObject()->SetActive(true); }

void FailState::Hide() { gameObject()->SetActive(false); }
