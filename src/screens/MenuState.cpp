#include "screens/MenuState.h"

#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "runner/Control.h"

void MenuState::Awake() { Hide(); }

void MenuState::Show() { gameObject()->SetActive(true); }

void MenuState::Hide() { gameObject()->SetActive(false); }

void MenuState::Update() {
    if (!Control::down) return;
    Hide();
    if (Game* game = Game::active()) game->Run();
}
