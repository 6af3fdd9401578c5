#include "services/Rate.h"

#include "platform/scene/GameObject.h"

void Rate::Show(bool /*dialog*/) { gameObject()->SetActive(true); }

void Rate::Hide() { gameObject()->SetActive(false); }
