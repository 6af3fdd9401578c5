/*
 * Looks up a graphic's rectangle on each call; null without an object.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}
