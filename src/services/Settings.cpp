#include "services/Settings.h"

#include "platform/scene/GameObject.h"

void Settings::Show() { gameObject()->SetActive(true); }

void Settings::Hide() { gameObject()->SetActive(false); }
