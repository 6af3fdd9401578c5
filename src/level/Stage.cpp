/*
 * Hands the stage's box type down one level; children without a Box are passed over.
 */
#include "level/Stage.h"

#include "level/Box.h"
#include "platform/scene/GameObject.h"

void Stage::Start() {
    for (Transform* child : transform()->children())
        if (Box* box = child->gameObject()->GetComponent<Box>()) box->SetType(boxType);
}
