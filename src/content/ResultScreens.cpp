/*
 * Builds the widget trees of three screens: the timed finish, the throw with its power bar, and
 * the level-complete screen. Each screen begins as a component on a node that fills the canvas;
 * its pointer goes into the game, its widgets are hung below its transform, and those that are
 * needed later are stored in its fields. Both swinging bars are painted by the same Zones helper.
 */
#include <array>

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
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "screens/BonusState.h"
#include "screens/CompleteState.h"
#include "screens/FinishState.h"

using namespace ScreenWidgets;

namespace {
// The node is created under the canvas and the state sits on that same node, so the state's own
// transform is the root for its widgets.
template <typename T>
T* Screen(SceneContext& context, const char* name) {
    return Fill(name, context.canvas->transform())->gameObject()->template AddComponent<T>();
}

// Shares run from 0 at the low end to 1 at the high end, and neighbours should meet without a gap.
// A null caption leaves the zone without text.
struct Zone {
    float from, to;  // share of the bar
    Color color;
    const char* caption;
};

// Five coloured zones side by side under a pointer; returns the zone images, low end first.
std::array<Image*, 5> Zones(Slider* bar, const std::array<Zone, 5>& zones, const char* name) {
    std::array<Image*, 5> out{};
    Vector2 size = bar->rectTransform()->sizeDelta();
    // Under the zones, a dark frame a little larger than the bar.
    RectTransform* frame = Node("frame", bar->transform(), {0, 0}, size + Vector2{24, 24});
    Picture(frame, "panel", Palette::panel);
    // Moved to the front of the sibling order so that it is drawn first and stays behind what the
    // bar already holds. The zones are added after it and cover it, leaving 12 units of frame on
    // each side.
    frame->transform()->SetSiblingIndex(0);
    for (size_t i = 0; i < zones.size(); ++i) {
        const Zone& z = zones[i];
        // Positions count from the bar's centre. On a bar 900 wide, the zone from 0.16 to 0.38 is
        // 198 wide and centred at 0.27 * 900 - 450 = -207. It is drawn 192 wide, and those 6 units
        // are the dark gap between neighbours.
        float width = (z.to - z.from) * size.x;
        float x = (z.from + z.to) * 0.5f * size.x - size.x * 0.5f;
        RectTransform* node = Node(std::string(name) + std::to_string(i), bar->transform(), {x, 0},
                                   {width - 6, size.y});
        out[i] = Picture(node, "panel", z.color);
        if (z.caption)
            TextOn(Fill("text", node->transform()), z.caption, size.y * 0.5f, Palette::white);
    }
    // The pointer rides above the zones.
    if (RectTransform* handle = bar->handleRect.get()) handle->transform()->SetAsLastSibling();
    return out;
}
}  // namespace

void BuildFinishScreens(SceneContext& context) {
    FinishState* finish = Screen<FinishState>(context, "FinishState");
    context.game->finish = finish;
    Transform* root = finish->transform();
    RectTransform* clock = Node("clock", root, {0, -360}, {240, 240}, kTop);
    Picture(clock, "circle", Palette::panel);
    Image* ring = Icon("timer", clock->transform(), "ring", Palette::yellow, {0, 0}, {240, 240});
    // Drawn as an arc that starts at the top and runs counter-clockwise, instead of as a whole
    // picture. The state gets the ring itself as `timer`, and separately the transform of the
    // whole clock, which carries ring and icon together.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::RadialTop;
    ring->fillClockwise = false;
    finish->timer = ring;
    Icon("icon", clock->transform(), "clock", Palette::white, {0, 0}, {130, 130});
    finish->clock = clock->transform();
    finish->hint =
        Text("hint", root, "TAP FAST!", 120, Palette::white, {0, 520}, {900, 160}, kBottom);
    finish->hint->outline = true;
    // Hung from the hint and not from the root, so it moves with the text.
    Icon("hand", finish->hint->transform(), "hand", Palette::white, {0, -150}, {130, 130});

    BonusState* bonus = Screen<BonusState>(context, "BonusState");
    context.game->bonus = bonus;
    // `root` is reused: from here on, nodes belong to the bonus screen and no longer to the finish
    // screen.
    root = bonus->transform();
    // Fully transparent, and created first so that it lies behind the meter and the hint.
    bonus->back = Backdrop("back", root, Color::clear());
    // The size given here is the one Zones measures its shares against. The bounds below only
    // paint the bar: changing one moves a colour but not the power that a throw gets, so both must
    // be changed together. The middle zone, 0.38 to 0.62, is 216 wide.
    Slider* meter = Pointer("power", root, {0, 380}, {900, 110});
    // The drawn zones follow the thresholds that decide the power.
    bonus->powers = Zones(meter,
                          {{{0.0f, 0.16f, Palette::red, "x1"},
                            {0.16f, 0.38f, Palette::orange, "x2"},
                            {0.38f, 0.62f, Palette::green, "x3"},
                            {0.62f, 0.84f, Palette::orange, "x2"},
                            {0.84f, 1.0f, Palette::red, "x1"}}},
                          "zone");
    bonus->power = meter;
    bonus->hint =
        Text("hint", root, "TAP TO THROW!", 110, Palette::white, {0, 520}, {1000, 150}, kBottom);
}

void BuildCompleteScreen(SceneContext& context) {
    CompleteState* complete = Screen<CompleteState>(context, "CompleteState");
    context.game->complete = complete;
    Transform* root = complete->transform();
    // Made before the other widgets so that it is drawn behind them and darkens only what lies
    // under this screen.
    Backdrop("dim", root, Color::Hex(0x0b0e1c, 0.35f));

    complete->title =
        Text("title", root, "LEVEL COMPLETE!", 110, Palette::yellow, {0, 640}, {1040, 150});
    Image* rays = Icon("rays", complete->title->transform(), "rays", Color::Hex(0xfff1b0, 0.35f),
                       {0, 0}, {900, 900});
    rays->transform()->SetSiblingIndex(0);

    RectTransform* money = Node("money", root, {0, 360}, {560, 150});
    complete->money = TextOn(money, "0", 130, Palette::gold);
    Icon("coin", money->transform(), "coin", Palette::white, {-240, 0}, {110, 110});
    complete->factor = Text("factor", root, "X0", 96, Palette::white, {0, 190}, {400, 120});

    // The captions must match the factor computed for the same pointer position, or the bar and
    // the button would disagree. With the pointer at 0.5 the bar promises x4, at 0.3 it promises
    // x3.
    Slider* bar = Pointer("adBonus", root, {0, -110}, {900, 120});
    // Drawn by the thresholds of what the button shows while the pointer swings.
    complete->bonuses = Zones(bar,
                              {{{0.0f, 0.2f, Palette::blue, "x2"},
                                {0.2f, 0.38f, Palette::green, "x3"},
                                {0.38f, 0.62f, Palette::orange, "x4"},
                                {0.62f, 0.8f, Palette::green, "x3"},
                                {0.8f, 1.0f, Palette::blue, "x2"}}},
                              "bonus");
    complete->adBonus = bar;

    // No click action is passed here, unlike for `next` below; the state receives the button
    // through its transform.
    Button* doubleButton =
        MakeButton("doubleButton", root, "pill", Palette::green, {0, -360}, {600, 180}, nullptr);
    complete->doubleButton = doubleButton->transform();
    Transform* d = doubleButton->transform();
    complete->doubleMoney = Text("doubleMoney", d, "0", 80, Palette::white, {40, 0}, {380, 120});
    Icon("coin", complete->doubleMoney->transform(), "coin", Palette::white, {180, 0}, {80, 80});
    // Shares its place with the text that follows: the icon covers -265 to -155 across the button
    // and the text -285 to -115. Showing both at once would print one over the other.
    complete->doubleAd = Icon("doubleAd", d, "ad", Palette::white, {-210, 0}, {110, 90});
    complete->doubleText = Text("doubleText", d, "FREE", 52, Palette::white, {-200, 0}, {170, 80});
    UiPaths::Register("CompleteState/doubleButton", doubleButton->gameObject());

    // The handler keeps a plain pointer to the state. The button is a descendant of that state's
    // own node, so the two belong to the same tree; moving the button elsewhere would break that
    // tie.
    Button* next = MakeButton(
        "next", root, "pill", Color::Hex(0xffffff, 0.18f), {0, 280}, {460, 120},
        [complete] { complete->Next(); }, kBottom);
    Caption(next, "NO, THANKS", 58);
    complete->next = next;
    UiPaths::Register("CompleteState/next", next->gameObject());
}
