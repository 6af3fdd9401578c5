#include "screens/SkinState.h"

#include "platform/scene/GameObject.h"

void SkinState::Awake() { Hide(); }

void SkinState::Show() { gameObject()->SetActive(true); }

void SkinState::Hide() { gameObject()->SetActive(false); }
