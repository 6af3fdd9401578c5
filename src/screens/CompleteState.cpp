#include "screens/CompleteState.h"

#include "platform/scene/GameObject.h"

void CompleteState::Awake() { Hide(); }

void CompleteState::Show() { gameObject()->SetActive(true); }

void CompleteState::Hide() { gameObject()->SetActive(false); }
