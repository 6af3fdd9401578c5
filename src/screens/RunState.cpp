#include "screens/RunState.h"

#include "platform/scene/GameObject.h"

void RunState::Awake() { Hide(); }

void RunState::Show() { gameObject()->SetActive(true); }

void RunState::Hide() { gameObject()->SetActive(false); }

void RunState::Scale(const std::string& text) { scaleText = text; }
