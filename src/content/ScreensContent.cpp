#include "content/ScreensContent.h"

#include "content/SceneContext.h"
#include "content/UiBuilder.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/BonusState.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/FinishState.h"
#include "screens/Info.h"
#include "screens/MenuState.h"
#include "screens/MysteryState.h"
#include "screens/RunState.h"
#include "screens/SkinState.h"
#include "screens/UnlockState.h"

// Minimal screens: each is a full-screen node named after its class, with the buttons that move
// the game on. The full layouts come with each screen.
namespace {
using UiBuilder::AddButton;

template <typename T>
T* Screen(SceneContext& context, const char* name) {
    return UiBuilder::Panel(name, context.canvas->transform())->gameObject()->AddComponent<T>();
}

const Vector2 kButtonSize{600, 160};
const Vector2 kLower{0, -500};
const Vector2 kLowest{0, -700};
}  // namespace

void BuildScreens(SceneContext& context) {
    context.canvas = Canvas::Create("Canvas");
    Game* game = context.game;

    game->menu = Screen<MenuState>(context, "MenuState");

    game->run = Screen<RunState>(context, "RunState");
    AddButton(game->run->transform(), "menu", "MENU", {-400, 800}, {200, 120}, [game] {
        game->run->Hide();
        game->Retry();
    });

    game->fail = Screen<FailState>(context, "FailState");
    AddButton(game->fail->transform(), "revive", "REVIVE", kLower, kButtonSize, [game] {
        game->fail->Hide();
        game->Revive();
    });
    AddButton(game->fail->transform(), "retry", "NO, THANKS", kLowest, kButtonSize, [game] {
        game->fail->Hide();
        game->Retry();
    });

    game->finish = Screen<FinishState>(context, "FinishState");
    game->bonus = Screen<BonusState>(context, "BonusState");

    game->complete = Screen<CompleteState>(context, "CompleteState");
    AddButton(game->complete->transform(), "next", "CLAIM", kLower, kButtonSize, [game] {
        game->complete->Hide();
        game->AfterComplete();
    });

    game->mystery = Screen<MysteryState>(context, "MysteryState");
    AddButton(game->mystery->transform(), "next", "NEXT", kLower, kButtonSize, [game] {
        game->mystery->Hide();
        game->Skin();
    });

    game->unlock = Screen<UnlockState>(context, "UnlockState");
    AddButton(game->unlock->transform(), "next", "NEXT", kLower, kButtonSize, [game] {
        game->unlock->Hide();
        game->Skin();
    });

    game->skin = Screen<SkinState>(context, "SkinState");
    AddButton(game->skin->transform(), "next", "NEXT", kLower, kButtonSize, [game] {
        game->skin->Hide();
        game->Next();
    });

    // The top bar last, so that it lies over every screen.
    RectTransform* bar = RectTransform::Create("Info", context.canvas->transform());
    bar->SetAnchors({0, 1}, {1, 1});
    bar->setPivot({0.5f, 1});
    bar->setSizeDelta({0, 200});
    bar->setAnchoredPosition({0, 0});
    Info* info = bar->gameObject()->AddComponent<Info>();
    info->level = UiBuilder::AddLabel(bar->transform(), "level", "", {0, -100}, {500, 100});
    info->money = UiBuilder::AddLabel(bar->transform(), "money", "", {350, -100}, {350, 100});
    info->swordShop = AddButton(bar->transform(), "swordShop", "SWORDS", {-400, -300}, {220, 120},
                                [game] { game->Swords(); });
    info->characterShop = AddButton(bar->transform(), "characterShop", "SKINS", {400, -300},
                                    {220, 120}, [game] { game->Characters(); });
    game->info = info;
}
