/*
 * Shows one of a box's two blocks and hands the active renderers a mesh that cycles with the
 * level; without shapes or filters the meshes stay as they are.
 */
#include "level/Box.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

void Box::SetType(BoxType t) {
    Game* game = Game::active();
    if (game && game->creative) t = game->adBox;
    type = t;
    // Both go off first, so a change of type leaves no old block showing.
    if (cut) cut->SetActive(false);
    if (carve) carve->SetActive(false);
    if (GameObject* shown = type == BoxType::Cut ? cut : carve) shown->SetActive(true);

    if (filters.empty() || shapes.empty()) return;
    const int count = static_cast<int>(shapes.size());
    // Only the developer panel can push the sum below zero; count back from the end then.
    int index = static_cast<int>((int64_t(Data::level()) + shift) % count);
    // With 3 shapes a sum of 7 picks index 1, and a sum of -1 becomes 2.
    if (index < 0) index += count;
    const std::string& shape = shapes[index];
    for (MeshRenderer* filter : filters)
        if (filter && filter->gameObject()->activeSelf()) filter->mesh = shape;
}
