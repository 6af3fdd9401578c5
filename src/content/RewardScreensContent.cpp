/*
 * Builds the widget trees of the three reward screens in code and hands each one to the game
 * controller. Each build function makes a full-canvas root carrying the screen's state component,
 * lays a titled card over a dimmed backdrop, and stores pointers to the parts the screen works
 * with in that component. Button callbacks call back into the same component, and the buttons are
 * registered by path with UiPaths. `context.canvas` and `context.game` must both be set before a
 * build function runs, as neither is checked.
 */
#include "content/RewardScreensContent.h"

#include "content/SceneContext.h"
#include "content/ScreenWidgets.h"
#include "core/Game.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "screens/MysteryState.h"
#include "screens/SkinState.h"
#include "screens/UnlockState.h"

using namespace ScreenWidgets;

namespace {
constexpr Color kWood = Color::Hex(0x8a4b22);
constexpr Color kWoodLight = Color::Hex(0xa85d2c);
constexpr Color kWoodDark = Color::Hex(0x5e3116);
constexpr Color kGoldDark = Color::Hex(0xc8901a);
constexpr Color kSilhouette = Color::Hex(0x0b0e1c, 0.85f);
constexpr Color kRays = Color::Hex(0xffe28a, 0.55f);
// At 18% opacity the refusal button lets the card show through, so it stays fainter than the solid
// green button above it.
constexpr Color kQuiet = Color::Hex(0xffffff, 0.18f);
// Numbers and percentages are left as they are by the translation.
const char* const kNoTranslation = "IgnoreTranslate";
// One unit under the chest's prize holder is this many canvas units.
constexpr float kHolderScale = 100.0f;

template <typename T>
T* Screen(SceneContext& context, const char* name) {
    // The component sits on the screen's root object, so `transform()` of the returned pointer is
    // the parent for everything the screen draws.
    return Fill(name, context.canvas->transform())->gameObject()->template AddComponent<T>();
}

void Register(const std::string& path, Component* control) {
    // Paths are plain strings written out at each call, so renaming a node does not rename its
    // path.
    UiPaths::Register(path, control->gameObject());
}

// The card every reward screen shows its prize on.
RectTransform* Card(Transform* root, const std::string& title, Vector2 size) {
    RectTransform* panel = Node("panel", root, {0, 0}, size);
    Picture(panel, "panel-round", Palette::panel);
    // The ribbon straddles the card's top edge. On the 1180-high card its centre is at 590 - 20 =
    // 570, so its 150 units reach from 495 to 645, 55 above the card.
    RectTransform* ribbon = Node("ribbon", panel->transform(), {0, size.y * 0.5f - 20}, {760, 150});
    Picture(ribbon, "pill", Palette::orange);
    TextOn(ribbon, title, 78, Palette::white);
    return panel;
}

Image* Rays(Transform* parent, Vector2 position, float side) {
    Image* rays = Icon("rays", parent, "rays", kRays, position, {side, side});
    return rays;
}

// The big green button that plays a rewarded ad: its caption with the ad mark before it.
Button* AdButton(const std::string& name, Transform* parent, Vector2 position,
                 std::function<void()> onClick, Label** caption) {
    // The caption starts empty and the caller has to fill it through `caption`: the mystery screen
    // sets it at once, while the unlock screen keeps the label in `openText`. Passing null for
    // `caption` is allowed and leaves the label blank.
    Button* button =
        MakeButton(name, parent, "pill", Palette::green, position, {620, 170}, std::move(onClick));
    Icon("adIcon", button->transform(), "ad", Palette::white, {-220, 0}, {110, 80});
    // Shifted 45 units right because the ad mark takes the button's left end, from -275 to -165.
    Label* text = Text("text", button->transform(), "", 66, Palette::white, {45, 0}, {460, 150});
    if (caption) *caption = text;
    return button;
}

Button* NoButton(Transform* parent, Vector2 position, std::function<void()> onClick) {
    Button* no = MakeButton("no", parent, "pill", kQuiet, position, {440, 110}, std::move(onClick));
    Caption(no, "NO, THANKS", 52);
    return no;
}

// A wooden chest. The screen turns the lid back about its top edge; the lid's boards are tilted
// back a further 30 degrees, so that seen from the front the opened lid shrinks well past the
// body and bares the glowing inside, while the closed lid keeps the body's proportions.
Transform* Chest(Transform* parent, Vector2 position, Transform** cap) {
    // The node's size covers the body alone, from -130 to 130. The lid adds 150 units above that,
    // so the whole chest is not centred on `position`. `cap` receives the lid's transform and must
    // not be null.
    RectTransform* chest = Node("chest", parent, position, {440, 260});
    Picture(chest, "panel-round", kWood);
    Picture(Node("rim", chest->transform(), {0, 110}, {440, 40}), "", kWoodDark);
    for (float x : {-150.0f, 150.0f})
        Picture(Node("band", chest->transform(), {x, 0}, {46, 260}), "panel", Palette::gold);
    RectTransform* lock = Node("lock", chest->transform(), {0, 70}, {86, 104});
    Picture(lock, "panel-round", Palette::gold);
    Icon("keyhole", lock->transform(), "circle", kWoodDark, {0, 6}, {30, 30});
    // Under the lid: what the opened chest shows.
    Picture(Node("inside", chest->transform(), {0, 200}, {420, 130}), "pill", Palette::yellow);

    RectTransform* lid = Node("cap", chest->transform(), {0, 280}, {460, 150});
    lid->setPivot({0.5f, 1.0f});
    // With the pivot on the top edge, 280 is the height of that edge: the 150-unit lid hangs from
    // 280 down to 130, exactly where the body ends. Changing the lid's height means moving this
    // position by the same amount.
    lid->setAnchoredPosition({0, 280});
    RectTransform* boards = Fill("boards", lid->transform());
    // The same top-edge pivot as the lid, so the fixed tilt and the screen's own turning share one
    // hinge line.
    boards->setPivot({0.5f, 1.0f});
    // The tilt is kept on this child and not on the lid, so a rotation the screen sets on `*cap`
    // adds to it instead of replacing it.
    boards->transform()->setLocalEulerAngles({-30, 0, 0});
    Picture(boards, "panel-round", kWoodLight);
    for (float x : {-150.0f, 150.0f})
        Picture(Node("band", boards->transform(), {x, 0}, {46, 150}), "panel", Palette::gold);
    Picture(Node("clasp", boards->transform(), {0, -40}, {70, 60}), "panel-round", kGoldDark);
    *cap = lid->transform();
    return chest->transform();
}

// The coin prize: a pile of coins with its sum, laid out in the holder's units.
GameObject* CoinPile(Transform* parent) {
    RectTransform* pile = Node("money", parent, {0, 0}, {10, 7});
    // Three coins below, two in the middle and one on top. Coins are 3.2 across but 2.6 apart, so
    // neighbours overlap by 0.6 and read as a pile.
    const Vector2 coins[] = {{-2.6f, -1.6f}, {0, -1.8f},   {2.6f, -1.6f},
                             {-1.3f, 0.2f},  {1.3f, 0.2f}, {0, 2.0f}};
    for (Vector2 at : coins)
        Icon("coin", pile->transform(), "coin", Palette::white, at, {3.2f, 3.2f});
    Label* sum =
        Text("sum", pile->transform(), "+100 000", 2.2f, Palette::gold, {0, -4.6f}, {12, 3});
    sum->gameObject()->tag = kNoTranslation;
    // Under a holder scaled by kHolderScale, one pile unit becomes 0.1 * 100 = 10 canvas units, so
    // a 3.2 coin is 32 across.
    pile->transform()->setLocalScale(Vector3::one() * 0.1f);
    return pile->gameObject();
}
}  // namespace

void BuildMysteryScreen(SceneContext& context) {
    MysteryState* mystery = Screen<MysteryState>(context, "MysteryState");
    context.game->mystery = mystery;
    Transform* root = mystery->transform();
    Backdrop("dim", root, Palette::dim);

    RectTransform* panel = Card(root, "MYSTERY CHEST", {940, 1180});
    mystery->panel = panel->transform();
    Transform* card = panel->transform();

    Image* shine = Rays(card, {0, 90}, 860);
    mystery->shine = shine->transform();
    // The rays start hidden; `mystery->shine` is the handle for showing them.
    shine->gameObject()->SetActive(false);
    RectTransform* glow = Node("glow", card, {0, 90}, {10, 10});
    ParticleSystem* particles = glow->gameObject()->AddComponent<ParticleSystem>();
    particles->look = ParticleSystem::Look::Glow;
    particles->color = Palette::gold;
    mystery->glow = particles;

    mystery->chest = Chest(card, {0, 40}, &mystery->cap);

    // Centred on the chest and added after it, so a prize placed here lies over the chest. The
    // node has no size of its own: only its position and scale matter to what it holds.
    RectTransform* holder = Node("swordHolder", card, {0, 40}, {0, 0});
    holder->transform()->setLocalScale(Vector3::one() * kHolderScale);
    mystery->swordHolder = holder->transform();
    // Kept as a template, a name with the function that builds it, so no coins are placed on the
    // card here.
    mystery->money = Template("MysteryState/money", CoinPile);

    // The fill bar, with its percentage on it; a bar, not a control.
    RectTransform* bar = Node("progress", card, {0, -300}, {720, 90});
    Picture(Fill("back", bar->transform()), "pill", Palette::panelLight);
    // Ten units smaller than the track on every side, which leaves a dark margin round the yellow
    // fill.
    RectTransform* fill = Node("fill", bar->transform(), {0, 0}, {700, 70});
    Image* fillImage = Picture(fill, "pill", Palette::yellow);
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->dragEnabled = false;
    slider->setInteractable(false);
    slider->fillRect.Reset(fill);
    slider->setValue(0.0f);
    mystery->progress = slider;
    mystery->percent =
        Text("percent", bar->transform(), "0%", 56, Palette::white, {0, 0}, {700, 90});
    mystery->percent->outline = true;  // over the yellow fill and the dark track alike

    // The ad button's centre comes to -390 + 80 = -310, right over the progress bar at -300, so
    // the two cannot be shown together. That is why the group is switched off at the end of this
    // function.
    RectTransform* buttons = Node("buttons", card, {0, -390}, {900, 380});
    mystery->buttons = buttons->transform();
    Label* openCaption = nullptr;
    Button* open = AdButton(
        "open", buttons->transform(), {0, 80}, [mystery] { mystery->Unlock(); }, &openCaption);
    openCaption->text = "OPEN";
    mystery->open = open->transform();
    Register("MysteryState/open", open);
    Button* no = NoButton(buttons->transform(), {0, -95}, [mystery] { mystery->Close(); });
    mystery->no = no->transform();
    Register("MysteryState/no", no);
    buttons->gameObject()->SetActive(false);
}

void BuildUnlockScreen(SceneContext& context) {
    UnlockState* unlock = Screen<UnlockState>(context, "UnlockState");
    context.game->unlock = unlock;
    Transform* root = unlock->transform();
    Backdrop("dim", root, Palette::dim);

    RectTransform* panel = Card(root, "NEW SWORD", {940, 1240});
    unlock->panel = panel->transform();
    Transform* card = panel->transform();

    // The returned image is dropped: unlike the mystery chest's rays, these show from the start.
    // They reach 90 units past the 640-unit frame on each side.
    Rays(card, {0, 150}, 820);
    RectTransform* frame = Node("frame", card, {0, 150}, {640, 640});
    Picture(frame, "circle", Palette::panelLight);
    // The silhouette and the icon share one position and size, and the icon comes second so that
    // it covers the silhouette as it fills. Keep both rectangles equal or the two outlines part.
    Image* shadow = Icon("shadow", card, "", kSilhouette, {0, 150}, {600, 600});
    unlock->shadow = shadow;
    Image* icon = Icon("icon", card, "", Palette::white, {0, 150}, {600, 600});
    icon->type = Image::Type::Filled;
    icon->fillMethod = Image::FillMethod::Vertical;
    icon->fillOrigin = Image::Bottom;
    // Filling runs from the bottom up: 0 leaves just the silhouette, and 0.4 would colour the
    // lower 40% of the picture.
    icon->setFillAmount(0.0f);
    unlock->icon = icon;
    unlock->percent = Text("percent", card, "0%", 120, Palette::gold, {0, -230}, {600, 150});
    unlock->percent->gameObject()->tag = kNoTranslation;

    // The refusal button's lower edge falls at -450 - 100 - 55 = -605, just inside the 1240-high
    // card, which ends at -620.
    RectTransform* buttons = Node("buttons", card, {0, -450}, {900, 340});
    unlock->buttons = buttons->transform();
    Button* open = AdButton(
        "open", buttons->transform(), {0, 70}, [unlock] { unlock->Unlock(); }, &unlock->openText);
    unlock->open = open->transform();
    Register("UnlockState/open", open);
    Button* no = NoButton(buttons->transform(), {0, -100}, [unlock] { unlock->Close(); });
    unlock->no = no->transform();
    Register("UnlockState/no", no);
}

void BuildSkinScreen(SceneContext& context) {
    SkinState* skin = Screen<SkinState>(context, "SkinState");
    context.game->skin = skin;
    Transform* root = skin->transform();
    Backdrop("dim", root, Palette::dim);

    RectTransform* panel = Card(root, "NEW CHARACTER!", {940, 1200});
    skin->panel = panel->transform();
    Transform* card = panel->transform();

    Rays(card, {0, 130}, 840);
    Picture(Node("frame", card, {0, 130}, {640, 640}), "circle", Palette::panelLight);
    skin->icon = Icon("icon", card, "", Palette::white, {0, 130}, {620, 620});
    Text("gift", card, "A GIFT FOR REACHING THIS LEVEL", 46, Palette::white, {0, -245}, {860, 80});

    // The single control on this screen: the skin is a gift, so there is neither an ad mark nor a
    // refusal button.
    Button* get = MakeButton("get", card, "pill", Palette::green, {0, -420}, {580, 170},
                             [skin] { skin->Get(); });
    Caption(get, "GET IT", 72);
    skin->get = get->transform();
    Register("SkinState/get", get);
}
