#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

Transform* Component::transform() const { return gameObject_->transform(); }
