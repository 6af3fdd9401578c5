/*
 * Builds the developer menu under the canvas from a table of cells, each naming an operation, its
 * caption and the Cheats method it calls. One loop turns the cells into buttons on a three-column
 * grid; the readouts and the Close button are then placed on the same grid by fixed row numbers.
 * The Cheats component is created first because every button's callback holds a pointer to it, and
 * it receives pointers to the labels it has to rewrite.
 */
#include "content/PanelWidgets.h"
#include "content/PanelsContent.h"
#include "content/SceneContext.h"
#include "devtools/Cheats.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPaths.h"

using namespace PanelWidgets;

namespace {
// Column and row steps exceed the button size by the gaps: 345 - 320 leaves 25 between columns,
// 126 - 104 leaves 22 between rows.
constexpr Vector2 kButton{320, 104};
constexpr float kColumn = 345.0f;
constexpr float kRowStep = 126.0f;
constexpr float kTopRow = 690.0f;

struct Cell {
    const char* name;  // the operation, also the control's path under "Cheats/"
    const char* caption;
    // A method pointer with no arguments and no result; an operation with another signature needs
    // a wrapper method in Cheats.
    void (Cheats::*action)();
};

// Three to a row; a null name leaves the place empty.
constexpr Cell kRows[][3] = {
    {{"Retry", "Retry", &Cheats::Retry},
     {"Next", "Next", &Cheats::Next},
     {"Back", "Back", &Cheats::Back}},
    {{"Next10", "Next 10", &Cheats::Next10},
     {"Back10", "Back 10", &Cheats::Back10},
     {"Money", "Money +100K", &Cheats::Money}},
    {{"SwordPlus", "Power +1", &Cheats::SwordPlus},
     {"SwordMinus", "Power -1", &Cheats::SwordMinus},
     {"Sword", "Next sword", &Cheats::Sword}},
    {{"Character", "Next skin", &Cheats::Character},
     {"Unlock", "Unlock all", &Cheats::Unlock},
     {"ResetProgress", "Reset progress", &Cheats::ResetProgress}},
    {{"AdMode", "", &Cheats::AdMode},
     {"Noad", "", &Cheats::Noad},
     {"BonusForRV", "", &Cheats::BonusForRV}},
    {{"ThemeBack", "Palette -", &Cheats::ThemeBack},
     {"ThemeNext", "Palette +", &Cheats::ThemeNext},
     {"Fps", "FPS", &Cheats::Fps}},
    {{"ShapeBack", "Shape -", &Cheats::ShapeBack},
     {"ShapeNext", "Shape +", &Cheats::ShapeNext},
     {"SaveSession", "Save session", &Cheats::SaveSession}},
    {{"AngleDec", "Angle -5", &Cheats::AngleDec},
     {nullptr, nullptr, nullptr},
     {"AngleInc", "Angle +5", &Cheats::AngleInc}},
    {{"FOVDec", "FOV -5", &Cheats::FOVDec},
     {nullptr, nullptr, nullptr},
     {"FOVInc", "FOV +5", &Cheats::FOVInc}},
};

// Column 1 is the centre line and rows go downwards: row 0, column 0 is (-345, 690), and row 7,
// column 1 is (0, -192).
Vector2 Place(int row, int column) { return {(column - 1) * kColumn, kTopRow - row * kRowStep}; }

// Returns the caption so that the caller can keep it when the text has to change later.
Label* AddButton(Cheats* cheats, Transform* parent, const Cell& cell, Vector2 at) {
    // The method pointer is copied out so that the callback does not hold a reference to the cell
    // passed in.
    auto action = cell.action;
    Button* button = MakeButton(cell.name, parent, "pill", kBlue, at, kButton,
                                [cheats, action] { (cheats->*action)(); });
    Label* caption = Untranslated(Caption(button, cell.caption, 40));
    UiPaths::Register(std::string("Cheats/") + cell.name, button->gameObject());
    return caption;
}

// Takes the size of a button, so that it fills a place the table leaves empty.
Label* Readout(const std::string& name, Transform* parent, Vector2 at) {
    RectTransform* node = Node(name, parent, at, kButton);
    Picture(node, "pill", kRow);
    auto* label = node->gameObject()->AddComponent<Label>();
    label->fontSize = 44;
    label->bold = true;
    // The label only shows a value, so it does not take touches.
    label->raycastTarget = false;
    return Untranslated(label);
}
}  // namespace

void BuildCheats(SceneContext& context) {
    RectTransform* root = RectTransform::Create("Cheats", context.canvas->transform());
    root->Stretch();
    auto* cheats = root->gameObject()->AddComponent<Cheats>();
    cheats->shortcutsFromStart = context.options.devShortcuts;

    // The opener: an invisible strip along the top edge, above the level caption.
    Button* opener = MakeButton(
        "opener", root->transform(), "", Color::clear(), {0, -30}, {360, 60},
        [cheats] { cheats->Show(); }, kTop);
    // With the same clear colour for both states, a press on the strip shows nothing.
    opener->pressedColor = opener->normalColor;
    UiPaths::Register("Cheats/opener", opener->gameObject());

    // Placed on the root and not in the menu, so that hiding the menu does not hide it.
    cheats->fps = Untranslated(
        TextLabel("fps", root->transform(), "", 40, {95, -200}, {160, 60}, kGold, kTopLeft));

    RectTransform* menu = RectTransform::Create("menu", root->transform());
    menu->Stretch();
    cheats->menu = menu->gameObject();
    Blocker(menu->transform(), Color::Hex(0x0b0e1c, 0.88f));
    Transform* panel = menu->transform();
    Untranslated(TextLabel("title", panel, "Developer", 60, {0, kTopRow + 120}, {800, 90}));

    // Counted from the table, so a new row is built without further change here. The fixed rows
    // below do not follow: the table now fills rows 0 to 8 and Close sits on row 9, so an added
    // row would land on it.
    int rows = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column) {
            const Cell& cell = kRows[row][column];
            if (!cell.name) continue;
            Label* caption = AddButton(cheats, panel, cell, Place(row, column));
            // The three switches show their state as their captions.
            std::string name = cell.name;
            // Matched by the cell's name: renaming one of these three in the table without
            // changing it here leaves its Cheats pointer unset.
            if (name == "AdMode") cheats->creative = caption;
            if (name == "Noad") cheats->ad = caption;
            if (name == "BonusForRV") cheats->bonusRV = caption;
        }
    // Rows 7 and 8 are the angle and FOV rows, whose middle cells are null; moving those rows in
    // the table means moving these readouts too.
    cheats->angle = Readout("angle", panel, Place(7, 1));
    cheats->fov = Readout("fov", panel, Place(8, 1));

    Button* close = MakeButton("Close", panel, "pill", kGreen, Place(9, 1), {560, 110},
                               [cheats] { cheats->Close(); });
    Untranslated(Caption(close, "Close", 48));
    // Shares the prefix with the table's buttons, so no cell may be named "Close" or "opener".
    UiPaths::Register("Cheats/Close", close->gameObject());
}
