#include "content/EconomyContent.h"

#include "content/CharacterContent.h"
#include "content/SceneContext.h"
#include "content/SwordContent.h"
#include "content/UiBuilder.h"
#include "core/Game.h"
#include "economy/Shop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "runner/Player.h"
#include "runner/Sword.h"

// Minimal shops over the full catalogue of swords and characters, and a close button. The shop
// panels come with the economy.
namespace {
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
    game->swords->products = SwordTemplates();
    game->skins = MakeShop(context, "Skins");
    game->skins->products = CharacterTemplates();
}
