/*
 * Builds the screens' canvas and, on it, the node trees of the menu, run and fail screens.
 * BuildScreens creates the canvas first, because every screen node is parented to it, and then
 * calls the builders one after another. The builders here add a state component to a node filling
 * the canvas, store it in the controller and hand it pointers to the children it works with. The
 * controller in the context must therefore be set before BuildScreens runs.
 */
#include "content/ScreensContent.h"

#include "content/RewardScreensContent.h"
#include "content/SceneContext.h"
#include "content/ScreenWidgets.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPaths.h"
#include "screens/FailState.h"
#include "screens/MenuState.h"
#include "screens/RunState.h"

using namespace ScreenWidgets;

namespace {
// Returns the component rather than its node, so callers reach the screen's root through its
// transform. The canvas must already be in the context.
template <typename T>
T* Screen(SceneContext& context, const char* name) {
    return Fill(name, context.canvas->transform())->gameObject()->template AddComponent<T>();
}

// The path leads to the control's game object, not to the component passed in.
void Register(const std::string& path, Component* control) {
    UiPaths::Register(path, control->gameObject());
}

}  // namespace

void BuildMenuScreen(SceneContext& context) {
    MenuState* menu = Screen<MenuState>(context, "MenuState");
    context.game->menu = menu;
    Transform* root = menu->transform();
    // First, so that what a tutorial introduces lies above the dim.
    menu->back = Backdrop("back", root, Color::clear());

    // Anchored to the bottom edge, so on a taller canvas the hint keeps its distance from that
    // edge instead of drifting with the centre.
    RectTransform* move = Node("move", root, {0, 430}, {760, 300}, kBottom);
    menu->move = move->transform();
    // On a soft dark band, readable over the lightest road; long translations take two lines.
    Image* band =
        Icon("band", move->transform(), "pill", Color::Hex(0x0b0e1c, 0.3f), {0, 95}, {900, 140});
    // The sprite has to stretch to 900 x 140; keeping its own proportions would leave part of the
    // band uncovered.
    band->preserveAspect = false;
    // Two lines at size 54 need about 108 units, which fits the 130 of the box.
    Text("caption", move->transform(), "HOLD TO RUN, SWIPE TO SLASH", 54, Palette::white, {0, 95},
         {860, 130})
        ->wrap = true;
    Image* track =
        Icon("track", move->transform(), "pill", Color::Hex(0xffffff, 0.35f), {0, -40}, {560, 26});
    track->preserveAspect = false;
    // The track is 560 wide and ends at 280 on either side. An arrow 60 wide centred at 320 starts
    // at 290, which leaves a gap of 10.
    Icon("left", move->transform(), "arrow-left", Palette::white, {-320, -40}, {60, 60});
    Icon("right", move->transform(), "arrow", Palette::white, {320, -40}, {60, 60});
    // The finger's path runs between (180, -55) and (-155, -55) in the hint's units.
    Image* finger =
        Icon("finger", move->transform(), "hand", Palette::white, {180, -55}, {150, 150});
    menu->finger = finger->transform();
}

void BuildRunScreen(SceneContext& context) {
    Game* game = context.game;
    RunState* run = Screen<RunState>(context, "RunState");
    game->run = run;
    Transform* root = run->transform();

    // The handler captures the pointer by value, since the local variable is gone by the time a
    // press arrives.
    Button* menu = MakeButton(
        "menu", root, "circle", Palette::panel, {95, -260}, {120, 120}, [run] { run->Menu(); },
        kTopLeft);
    Icon("icon", menu->transform(), "home", Palette::white, {0, 0}, {66, 66});
    Register("RunState/Menu", menu);

    run->scoreText = Text("scoreText", root, "0", 120, Palette::white, {0, -270}, {500, 140}, kTop);
    run->scoreText->outline = true;

    RectTransform* power = Node("powerText", root, {-190, -110}, {300, 100}, kTopRight);
    Picture(power, "pill", Palette::panel);
    run->powerText = TextOn(power, "1", 64, Palette::white);
    // Centred at -115 and 76 wide, the icon spans -153 to -77. It overhangs the pill's left end at
    // -150 slightly and leaves the middle to the number.
    Icon("sword", power->transform(), "sword", Palette::white, {-115, 0}, {76, 76});

    run->scaleText = Text("scaleText", root, "", 130, Palette::yellow, {0, 260}, {600, 160});
    run->scaleText->outline = true;
    // Hidden from the start, as is the bonus text below; the pointers kept in the run state still
    // reach both while they are inactive.
    run->scaleText->gameObject()->SetActive(false);
    run->bonusText =
        Text("bonusText", root, "BONUS LEVEL!", 120, Palette::white, {0, 480}, {1000, 160});
    run->bonusText->gameObject()->SetActive(false);
}

void BuildFailScreen(SceneContext& context) {
    FailState* fail = Screen<FailState>(context, "FailState");
    context.game->fail = fail;
    Transform* root = fail->transform();
    // Added before the other children so that it lies beneath them.
    Backdrop("dim", root, Palette::dim);
    Text("title", root, "SO CLOSE!", 120, Palette::white, {0, 560}, {1000, 160});
    Text("ask", root, "REVIVE?", 72, Palette::yellow, {0, 330}, {800, 100});

    // The ring sits behind the button so the button's pulse does not move it.
    Image* ring = Icon("timer", root, "ring", Palette::yellow, {0, 0}, {460, 460});
    // The ring is drawn as an arc that starts at the top and runs counter-clockwise. At a fill of
    // 0.75 the missing quarter is the top right one, so a falling fill opens the gap clockwise,
    // like a clock hand.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::RadialTop;
    ring->fillClockwise = false;
    fail->timer = ring;

    // At 340 across inside a ring of 460, the button leaves 60 units of the ring's image showing
    // on each side.
    Button* revive = MakeButton("revive", root, "circle", Palette::green, {0, 0}, {340, 340},
                                [fail] { fail->Revive(); });
    fail->revive = revive->transform();
    fail->heart =
        Icon("heart", revive->transform(), "heart", Palette::red, {0, 40}, {150, 150})->transform();
    fail->get = Text("get", revive->transform(), "FREE", 60, Palette::white, {0, -85}, {260, 80});
    // Takes the same spot under the heart as the label above, so showing both at once would
    // overlap them.
    fail->adIcon = Icon("adIcon", revive->transform(), "ad", Palette::white, {0, -85}, {110, 80});
    Register("FailState/revive", revive);

    Button* no = MakeButton(
        "no", root, "pill", Color::Hex(0xffffff, 0.18f), {0, 300}, {460, 120},
        [fail] { fail->Retry(); }, kBottom);
    Caption(no, "NO, THANKS", 58);
    // On a backing, so it reads over the road and the fallen character alike.
    RectTransform* hint = Node("hint", root, {0, -390}, {960, 190});
    Picture(hint, "pill", Color::Hex(0x000000, 0.6f));
    fail->hint = TextOn(hint, "SWING THE BLADE INTO SHIELDS TO BREAK THEM", 62, Palette::white);
    fail->hint->wrap = true;
    hint->gameObject()->SetActive(false);
    // Zero scale hides the button and its caption but leaves the object active, unlike the hint,
    // which is deactivated. The button stays invisible until its scale is raised through the
    // transform stored below.
    no->transform()->setLocalScale(Vector3::zero());
    fail->no = no->transform();
    Register("FailState/no", no);
}

void BuildScreens(SceneContext& context) {
    context.canvas = Canvas::Create("Canvas");
    context.canvas->expandWhenLandscape = true;  // a desktop window on its side
    BuildMenuScreen(context);
    BuildRunScreen(context);
    BuildFailScreen(context);
    BuildFinishScreens(context);
    BuildCompleteScreen(context);
    BuildMysteryScreen(context);
    BuildUnlockScreen(context);
    BuildSkinScreen(context);
    BuildTopBar(context);
}
