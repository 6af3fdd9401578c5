/*
 * Builds the bar's UI tree under the canvas and puts an Info component on its root. The Info goes
 * into the game first; then the labels, images and buttons it works with are stored in its fields
 * as they are made. Presses come back to it through a raw pointer captured by the button
 * callbacks, so Info has to live as long as the buttons under it. The settings button and the two
 * shop buttons are also registered by path.
 */
#include "content/SceneContext.h"
#include "content/ScreenWidgets.h"
#include "content/ScreensContent.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPaths.h"
#include "screens/Info.h"

using namespace ScreenWidgets;

namespace {
// A square shop button at a side of the screen: an icon over a caption.
Button* ShopButton(const std::string& name, Transform* parent, const std::string& icon,
                   const std::string& caption, Vector2 position, Vector2 anchor,
                   std::function<void()> onClick) {
    Button* button = MakeButton(name, parent, "panel-round", Palette::blue, position, {212, 200},
                                std::move(onClick), anchor);
    Icon("icon", button->transform(), icon, Palette::white, {0, 22}, {110, 110});
    // The caption spans y -93 to -43 and the icon above it ends at -33, so the two stay 10 units
    // apart.
    Text("text", button->transform(), caption, 40, Palette::white, {0, -68}, {208, 50});
    return button;
}
}  // namespace

void BuildTopBar(SceneContext& context) {
    RectTransform* bar = Fill("Info", context.canvas->transform());
    Info* info = bar->gameObject()->AddComponent<Info>();
    context.game->info = info;
    Transform* root = bar->transform();

    Button* settings = MakeButton(
        "settings", root, "circle", Palette::panel, {95, -110}, {120, 120},
        [info] { info->SettingShow(); }, kTopLeft);
    Icon("icon", settings->transform(), "gear", Palette::white, {0, 0}, {76, 76});
    info->settings = settings->transform();
    UiPaths::Register("Info/settings", settings->gameObject());

    // Caption a little left of the middle, so that the counter's coin clears it on a narrow bar.
    RectTransform* level = Node("level", root, {-40, -110}, {300, 100}, kTop);
    Picture(level, "pill", Palette::panel);
    info->level = TextOn(level, "Level 1", 56, Palette::white);

    RectTransform* money = Node("money", root, {-190, -110}, {320, 100}, kTopRight);
    Picture(money, "pill", Palette::panel);
    info->money = TextOn(money, "0", 58, Palette::gold);
    // The coin sits on the pill's left end, clear of a seven-digit balance.
    Icon("coin", money->transform(), "coin", Palette::white, {-160, 0}, {100, 100});

    // The mystery chest's progress, under the caption.
    RectTransform* mystery = Node("mystery", root, {-40, -210}, {340, 60}, kTop);
    info->mystery = mystery->transform();
    Image* track = Icon("track", mystery->transform(), "pill", Palette::panel, {20, 0}, {280, 34});
    // The pill is stretched to a long thin bar here; with its proportions kept it would not fill
    // the 280 by 34 box.
    track->preserveAspect = false;
    Image* fill =
        Icon("mysteryProgress", mystery->transform(), "pill", Palette::yellow, {20, 0}, {272, 26});
    fill->preserveAspect = false;
    // The fill shows a share of its width, starting empty. At 272 by 26 inside 280 by 34, it
    // leaves 4 units of track visible on every side.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->setFillAmount(0.0f);
    info->mysteryProgress = fill;
    Icon("chest", mystery->transform(), "chest", Palette::white, {-150, 4}, {80, 80});
    // Hidden only once its parts are stored in Info, which can then fill and show it later.
    mystery->gameObject()->SetActive(false);

    // The offsets of 120 and -120 count from opposite edges, so the two shops stay mirrored at any
    // canvas width.
    info->swordShop = ShopButton("swordShop", root, "sword", "SWORDS", {120, -470}, kTopLeft,
                                 [info] { info->SwordShop(); });
    info->characterShop = ShopButton("characterShop", root, "character", "SKINS", {-120, -470},
                                     kTopRight, [info] { info->CharacterShop(); });
    UiPaths::Register("Info/swordShop", info->swordShop->gameObject());
    UiPaths::Register("Info/characterShop", info->characterShop->gameObject());
}
