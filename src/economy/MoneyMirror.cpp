/*
 * Copies one label's text and local scale onto another, once both are set.
 */
#include "economy/MoneyMirror.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

void MoneyMirror::Copy() {
    if (!source || !label) return;
    label->text = source->text;
    label->transform()->setLocalScale(source->transform()->localScale());
}
