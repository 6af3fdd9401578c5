/*
 * Switches a slot to one of its two blocks, then gives the shape for the current level to the
 * renderers whose objects are active.
 */
#include "level/Box.h"

#include "core/Data.h"
#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

void Box::Awake() {
    Check::Wired("Box", "content/SpawnTable.cpp", {{"cut", cut}, {"carve", carve}});
    for (const MeshRenderer* filter : filters)
        SABRE_CHECK(filter, "Box has an empty shape holder: fill it in content/ItemContent.cpp");
}

void Box::SetType(BoxType t) {
    Game* game = Game::active();
    // Overriding before the store keeps `type` equal to the block shown.
    if (game && game->creative) t = game->adBox;
    type = t;
    cut->SetActive(false);
    carve->SetActive(false);
    (type == BoxType::Cut ? cut : carve)->SetActive(true);

    if (filters.empty() || shapes.empty()) return;
    const int count = static_cast<int>(shapes.size());
    // Only the developer panel can push the sum below zero; count back from the end then.
    int index = static_cast<int>((int64_t(Data::level()) + shift) % count);
    // The remainder keeps the sum's sign: with 7 shapes, level 2 and shift -5 give -3, which
    // becomes index 4.
    if (index < 0) index += count;
    const std::string& shape = shapes[index];
    for (MeshRenderer* filter : filters)
        if (filter->gameObject()->activeSelf()) filter->mesh = shape;
}
