#include "screens/MysteryState.h"

#include "platform/scene/GameObject.h"

void MysteryState::Awake() { Hide(); }

void MysteryState::Show() { gameObject()->SetActive(true); }

void MysteryState::Hide() { gameObject()->SetActive(false); }
