#include "content/EconomyContent.h"

#include "content/SceneContext.h"
#include "content/UiBuilder.h"
#include "core/Game.h"
#include "economy/Shop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "runner/Player.h"
#include "runner/Sword.h"

// Minimal shops: one free sword and one free character, and a close button. The full catalogue
// and the shop panels come with the economy.
namespace {
template <typename T>
Template ProductTemplate(const std::string& id) {
    return Template(id, [id](Transform* parent) {
        GameObject* object = NewObject(id, parent);
        T* product = object->AddComponent<T>();
        product->id = id;
        product->isFree = true;
        return object;
    });
}

Shop* MakeShop(SceneContext& context, const char* name) {
    RectTransform* panel = UiBuilder::Panel(name, context.canvas->transform());
    Shop* shop = panel->gameObject()->AddComponent<Shop>();
    UiBuilder::AddButton(panel->transform(), "close", "CLOSE", {0, -700}, {600, 160},
                         [shop] { shop->Close(); });
    return shop;
}
}  // namespace

void BuildShops(SceneContext& context) {
    Game* game = context.game;
    game->swords = MakeShop(context, "Swords");
    game->swords->products.push_back(ProductTemplate<Sword>("SwordBasic"));
    game->skins = MakeShop(context, "Skins");
    game->skins->products.push_back(ProductTemplate<Player>("CharacterBasic"));
}
