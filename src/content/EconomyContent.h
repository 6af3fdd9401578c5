#pragma once

struct SceneContext;

// The economy's scene objects: the sword and character shops (full-screen panels with a grid of
// cells over the products of assets/products.txt), the menu's power, factor and fever buttons,
// and the bonus-level offer. Wires them into the controller and the menu and registers every
// control by path: "Swords/close", "Swords/<product id>", "Swords/<product id>/unlock" (and
// the same under "Skins"), "MenuState/powerUp", "MenuState/factorUp", "MenuState/fever",
// "BonusLevel/run", "BonusLevel/next". Call after the screens exist.
void BuildShops(SceneContext& context);

// The parts (EconomyContent.cpp, UpgradeContent.cpp).
void BuildShopPanels(SceneContext& context);
void BuildUpgradeButtons(SceneContext& context);
void BuildBonusPanel(SceneContext& context);
