/*
 * Builds the two upgrade cards, the fever button and the bonus level offer as children of the
 * menu, and connects each to the component that handles its presses. Both builders take the menu
 * from the game and do nothing when it is null, so it has to exist before they run. The components
 * are stored in the menu's fields and their controls registered by path. The cards, the fever
 * button and the bonus overlay start inactive, and it is left to other code to show them.
 */
#include "content/EconomyContent.h"
#include "content/SceneContext.h"
#include "content/ScreenWidgets.h"
#include "core/Game.h"
#include "economy/BonusLevel.h"
#include "economy/FactorUp.h"
#include "economy/Fever.h"
#include "economy/PowerUp.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPaths.h"
#include "screens/MenuState.h"

using namespace ScreenWidgets;

namespace {
constexpr Color kDark = Color::Hex(0x0b0e1c, 0.6f);

void Register(const std::string& path, Component* control) {
    UiPaths::Register(path, control->gameObject());
}

// The price pill and, in the same place, the ad offer that replaces it when the price is out of
// reach.
template <typename T>
void PricePlace(T* owner, Transform* parent, Vector2 position, Vector2 size, float fontSize) {
    // Works for any owner with costLabel and adIcon fields. Both nodes take the same position and
    // size and only the ad offer starts hidden, so whoever shows one must hide the other.
    RectTransform* cost = Node("costLabel", parent, position, size);
    Picture(cost, "pill", kDark);
    owner->costLabel = TextOn(cost, "", fontSize, Palette::white);
    RectTransform* ad = Node("adIcon", parent, position, size);
    owner->adIcon = Picture(ad, "pill", Palette::green);
    // Offsets and sizes are shares of the pill, so they suit both callers: at 190 by 64 the mark
    // sits at x -62.7 and measures 44.8 by 35.2.
    ScreenWidgets::Icon("mark", ad->transform(), "ad", Palette::white, {-size.x * 0.33f, 0},
                        {size.y * 0.7f, size.y * 0.55f});
    Text("text", ad->transform(), "GET", fontSize, Palette::white, {size.x * 0.1f, 0},
         {size.x * 0.76f, size.y});
    ad->gameObject()->SetActive(false);
}

// A low card in the band between the banner and the drag hint: glyph, title and value, the
// price, and the bar to the maximum along the foot.
template <typename T>
T* UpgradeCard(Transform* menu, const char* name, const char* title, const char* glyph, Color color,
               Vector2 position, Label* T::*valueField) {
    // No click handler is passed yet, because the component it must call is added to this very
    // button on the next line; the listener follows once the card is complete.
    Button* button = MakeButton(name, menu, "panel", color, position, {500, 128}, nullptr, kBottom);
    T* upgrade = button->gameObject()->AddComponent<T>();
    Transform* root = button->transform();
    ScreenWidgets::Icon("glyph", root, glyph, Palette::white, {-212, 8}, {64, 64});
    Text("title", root, title, 36, Color::Hex(0xffffff, 0.85f), {-60, 32}, {232, 44});
    // The value label has a different field name in each component, so the caller passes a pointer
    // to the member to fill.
    upgrade->*valueField = Text("value", root, "", 54, Palette::white, {-60, -12}, {232, 60});
    Image* track = ScreenWidgets::Icon("track", root, "pill", kDark, {0, -49}, {460, 16});
    track->preserveAspect = false;
    // The fill is 6 units smaller than its track both ways, leaving a 3 unit border all round.
    Image* fill =
        ScreenWidgets::Icon("progressBar", root, "pill", Palette::yellow, {0, -49}, {454, 10});
    fill->preserveAspect = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    upgrade->progressBar = fill;
    PricePlace(upgrade, root, {150, 6}, {190, 64}, 38);
    button->onClick.AddListener([upgrade] { upgrade->Upgrade(); });
    button->gameObject()->SetActive(false);
    return upgrade;
}
}  // namespace

void BuildUpgradeButtons(SceneContext& context) {
    MenuState* menu = context.game->menu;
    if (!menu) return;
    Transform* root = menu->transform();
    // The cards are 500 wide and centred 258 to each side of the middle, which leaves 16 units
    // between them.
    menu->powerUp = UpgradeCard<PowerUp>(root, "powerUp", "POWER", "sword", Palette::blue,
                                         {-258, 222}, &PowerUp::powerLabel);
    menu->factorUp = UpgradeCard<FactorUp>(root, "factorUp", "FACTOR", "star", Palette::orange,
                                           {258, 222}, &FactorUp::levelLabel);
    // The component sits on the button's own object, so this path leads to the button.
    Register("MenuState/powerUp", menu->powerUp);
    Register("MenuState/factorUp", menu->factorUp);

    Button* button = MakeButton("fever", root, "circle", Color::Hex(0xd23a12), {-150, -40},
                                {230, 230}, nullptr, kRight);
    Fever* fever = button->gameObject()->AddComponent<Fever>();
    ScreenWidgets::Icon("glyph", button->transform(), "fire", Palette::yellow, {0, 24}, {124, 124});
    Text("title", button->transform(), "FEVER", 44, Palette::white, {0, -62}, {220, 56});
    // The price hangs below the circle: the button ends at y -115 and the pill starts at -123. As
    // a child it still hides together with the button.
    PricePlace(fever, button->transform(), {0, -156}, {250, 66}, 42);
    button->onClick.AddListener([fever] { fever->FeverMode(); });
    button->gameObject()->SetActive(false);
    menu->fever = fever;
    Register("MenuState/fever", fever);
}

void BuildBonusPanel(SceneContext& context) {
    MenuState* menu = context.game->menu;
    if (!menu) return;
    RectTransform* overlay = Fill("BonusLevel", menu->transform());
    // The component lives on the overlay, above both buttons in the tree, and their callbacks hold
    // it as a raw pointer.
    BonusLevel* bonus = overlay->gameObject()->AddComponent<BonusLevel>();
    // Catches presses, so the road under the offer takes none.
    Image* dim = Backdrop("dim", overlay->transform(), Palette::dim);
    dim->raycastTarget = true;

    // Below the top bar's shop buttons, which stay over the menu.
    RectTransform* panel = Node("panel", overlay->transform(), {0, -80}, {820, 880});
    Picture(panel, "panel", Palette::panelLight);
    bonus->panel = panel->transform();
    Transform* card = panel->transform();
    ScreenWidgets::Icon("rays", card, "rays", Color::Hex(0xffd34d, 0.3f), {0, 150}, {760, 760});
    Text("title", card, "BONUS LEVEL", 88, Palette::yellow, {0, 360}, {780, 110});
    ScreenWidgets::Icon("gift", card, "gift", Palette::white, {0, 150}, {270, 270});
    Text("text", card, "Watch a video to play it!", 52, Palette::white, {0, -35}, {780, 70},
         kCenter, false);

    Button* run = MakeButton("run", card, "pill", Palette::green, {0, -180}, {600, 160},
                             [bonus] { bonus->StartBonus(); });
    ScreenWidgets::Icon("ad", run->transform(), "ad", Palette::white, {-170, 0}, {100, 76});
    Text("text", run->transform(), "PLAY", 76, Palette::white, {40, 0}, {300, 110});
    bonus->run = run;
    Register("BonusLevel/run", run);

    Button* next = MakeButton("next", card, "pill", Color::Hex(0xffffff, 0.18f), {0, -345},
                              {400, 110}, [bonus] { bonus->Next(); });
    Caption(next, "SKIP", 54);
    bonus->next = next;
    Register("BonusLevel/next", next);

    // Switched off last, with the whole tree built; the menu keeps the pointer through which the
    // offer can be opened.
    overlay->gameObject()->SetActive(false);
    menu->bonusLevel = bonus;
}
