#include "content/EconomyContent.h"

#include "content/LevelContent.h"
#include "content/ProductLooks.h"
#include "content/ProductsContent.h"
#include "content/SceneContext.h"
#include "content/ScreenWidgets.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Icon.h"
#include "economy/MoneyMirror.h"
#include "economy/Shop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPaths.h"
#include "screens/Info.h"

using namespace ScreenWidgets;

namespace {
constexpr Color kShopBack = Color::Hex(0x151a33);
constexpr Color kCell = Color::Hex(0x2b3463);
constexpr Color kFrame = Color::Hex(0xffd34d);
constexpr Color kDark = Color::Hex(0x0b0e1c, 0.55f);
constexpr Vector2 kCellSize{300, 300};

struct ShopLook {
    const char* name;  // the object name: the key of the stored index and the ad placement
    const char* title;
    const char* glyph;  // sprite beside the progress bar
    Color accent;
};

void Register(const std::string& path, Component* control) {
    UiPaths::Register(path, control->gameObject());
}

// One cell: the frame behind the card, the card (which takes the taps), the picture, the ad
// marker and the unlock button. Its price lies in the layer above the cells (PriceLabel).
GameObject* BuildCell(Transform* parent) {
    RectTransform* cell = Node("cell", parent, {0, 0}, kCellSize);
    ::Icon* icon = cell->gameObject()->AddComponent<::Icon>();

    RectTransform* frame = RectTransform::Create("selected", cell->transform());
    frame->Stretch(-12, -12, -12, -12);
    icon->selected = Picture(frame, "panel", kFrame);
    icon->selected->setEnabled(false);

    RectTransform* card = Fill("card", cell->transform());
    Image* back = Picture(card, "panel", kCell);
    back->raycastTarget = true;
    auto* button = cell->gameObject()->AddComponent<Button>();
    button->targetGraphic.Reset(back);
    button->onClick.AddListener([icon] { icon->Select(); });

    // A pale halo behind the picture: a locked product's black silhouette reads against it.
    ScreenWidgets::Icon("shine", cell->transform(), "glow", Color::Hex(0xd4dcff, 0.7f), {0, 28},
                        {300, 300});
    icon->image =
        ScreenWidgets::Icon("image", cell->transform(), "", Color::white(), {0, 28}, {200, 200});

    RectTransform* ad = Node("adIcon", cell->transform(), {106, 106}, {80, 80});
    icon->adIcon = Picture(ad, "circle", Palette::orange);
    ScreenWidgets::Icon("mark", ad->transform(), "ad", Palette::white, {0, 0}, {58, 44});

    // Over the foot of the picture, clear of the cell's middle, which stays a tap on the cell.
    Button* unlock = MakeButton("unlock", cell->transform(), "pill", Palette::green, {0, -40},
                                {280, 72}, [icon] { icon->Unlock(); });
    Caption(unlock, "BUY", 42);
    icon->unlock = unlock;
    unlock->gameObject()->SetActive(false);
    return cell->gameObject();
}

// A grid of cells under the progress bar: three columns, room for four rows above the banner.
GridLayout* Grid(const char* name, Transform* root) {
    RectTransform* area = Node(name, root, {0, -390}, {1000, 1290}, kTop);
    area->setPivot({0.5f, 1.0f});
    area->setAnchoredPosition({0, -390});
    auto* grid = area->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = kCellSize;
    grid->spacing = {40, 30};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = UiAlignment::UpperCenter;
    return grid;
}

// The price or level hint at the foot of a cell, in a slot laid out like the cell.
Label* PriceLabel(Transform* slot) {
    // Two lines when a language's "free at level N" needs them.
    RectTransform* cost = Node("costLabel", slot, {0, -118}, {296, 84});
    Picture(cost, "pill", kDark);
    Label* label = TextOn(cost, "", 36, Palette::gold);
    label->wrap = true;
    label->lineSpacing = 0.9f;
    return label;
}

// "3/10" beside a bar filled to the share of unlocked products.
void BuildProgress(Shop* shop, Transform* root, const ShopLook& look) {
    RectTransform* group = Node("progressBar", root, {0, -318}, {860, 80}, kTop);
    ScreenWidgets::Icon("glyph", group->transform(), look.glyph, look.accent, {-390, 0}, {72, 72});
    Image* track =
        ScreenWidgets::Icon("track", group->transform(), "pill", kDark, {-20, 0}, {620, 40});
    track->preserveAspect = false;
    Image* fill = ScreenWidgets::Icon("progress", group->transform(), "pill", look.accent, {-20, 0},
                                      {610, 30});
    fill->preserveAspect = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    shop->progress = fill;
    shop->progressText =
        Text("count", group->transform(), "0/0", 48, Palette::white, {360, 0}, {160, 70});
}

void BuildHeader(SceneContext& context, Shop* shop, Transform* root, const ShopLook& look) {
    // Its own row under the top bar's: the balance takes the right of the first.
    Text("title", root, look.title, 84, Palette::white, {0, -222}, {900, 110}, kTop);
    Button* close = MakeButton(
        "close", root, "circle", Palette::red, {95, -110}, {120, 120}, [shop] { shop->Close(); },
        kTopLeft);
    ScreenWidgets::Icon("icon", close->transform(), "cross", Palette::white, {0, 0}, {64, 64});
    Register(std::string(look.name) + "/close", close);

    // Where the top bar's counter is, so a price leaves from the balance on show.
    RectTransform* balance = Node("balance", root, {-200, -110}, {320, 104}, kTopRight);
    Picture(balance, "pill", Palette::panel);
    auto* mirror = balance->gameObject()->AddComponent<MoneyMirror>();
    mirror->label = TextOn(balance, "0", 60, Palette::gold);
    mirror->source = context.game->info ? context.game->info->money : nullptr;
    ScreenWidgets::Icon("coin", balance->transform(), "coin", Palette::white, {-150, 0},
                        {110, 110});
}

Shop* BuildShop(SceneContext& context, const ShopLook& look, std::vector<Template> products) {
    RectTransform* panel = Fill(look.name, context.canvas->transform());
    Transform* root = panel->transform();
    Shop* shop = panel->gameObject()->AddComponent<Shop>();
    shop->products = std::move(products);

    // Opaque and catching presses, so nothing under the shop reacts.
    Image* back = Backdrop("back", root, kShopBack);
    back->raycastTarget = true;
    ScreenWidgets::Icon("glow", root, "glow",
                        Color(look.accent.r, look.accent.g, look.accent.b, 0.22f), {0, -260},
                        {1500, 1000}, kTop)
        ->preserveAspect = false;
    BuildHeader(context, shop, root, look);
    BuildProgress(shop, root, look);

    shop->grid = Grid("grid", root);
    // The prices lie over every cell, so a price flying in (a child of its price's parent) is
    // never hidden under the cells that come after its own.
    Transform* prices = Grid("prices", root)->transform();
    shop->iconTemplate = Template("cell", [](Transform* parent) { return BuildCell(parent); });

    for (size_t i = 0; i < shop->products.size(); ++i) {
        Product* product = shop->product(i);
        GameObject* cell = shop->iconTemplate.Instantiate(shop->grid->transform());
        ::Icon* icon = cell->GetComponent<::Icon>();
        cell->name = product ? product->id : "cell";
        icon->costLabel =
            PriceLabel(RectTransform::Create(cell->name + "-price", prices)->transform());
        icon->SetProduct(product);
        if (product && icon->unlock) {
            // Ad-only products are watched for; progress products bought early are unlocked.
            const char* caption = product->onlyRV         ? "WATCH"
                                  : product->isProgress() ? "UNLOCK"
                                                          : "BUY";
            if (Label* text = icon->unlock->gameObject()->GetComponentInChildren<Label>(true))
                text->text = caption;
            Register(std::string(look.name) + "/" + product->id, cell->GetComponent<Button>());
            Register(std::string(look.name) + "/" + product->id + "/unlock", icon->unlock);
        }
        shop->icons.push_back(icon);
    }
    Text("hint", root, "Tap to choose, close to equip", 40, Color::Hex(0xffffff, 0.55f), {0, 192},
         {900, 60}, kBottom, false);
    return shop;
}
}  // namespace

void BuildShopPanels(SceneContext& context) {
    const std::string& dir = context.options.assetsDir;
    const std::string& assets = dir.empty() ? DefaultAssetsDir() : dir;
    ProductLooks looks = LoadProductLooks(assets, context.errors);
    ProductTable table = LoadProductsFile(assets, looks, context.errors);
    Game* game = context.game;
    game->swords = BuildShop(context, {"Swords", "SWORDS", "sword", Palette::gold},
                             SwordProducts(table, looks));
    game->skins = BuildShop(context, {"Skins", "CHARACTERS", "character", Palette::blue},
                            SkinProducts(table, looks));
}

void BuildShops(SceneContext& context) {
    BuildShopPanels(context);
    BuildUpgradeButtons(context);
    BuildBonusPanel(context);
}
