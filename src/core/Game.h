#pragma once
#include <vector>

#include "core/BoxType.h"
#include "core/GameState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

class BonusState;
class CompleteState;
class FailState;
class FinishState;
class Info;
class Level;
class LevelGenerator;
class MenuState;
class MysteryState;
class Player;
class Rate;
class RoadGenerator;
class RunState;
class Settings;
class Sword;
class Shop;
class SkinState;
class Theme;
class UnlockState;
class View;

// The one controller of the game: every change of screen goes through one of its operations,
// which sets `state`, refreshes the top bar, moves the camera and shows or hides the screens.
// It owns the current level and player, rebuilt by Menu.
//
// The screen, shop, camera, generator and theme pointers are set by the scene assembly and live
// as long as the scene (they die with this object). `player` and `level` are replaced by every
// Menu, so they are handles.
class Game : public Behaviour {
public:
    SABRE_COMPONENT(Game, Behaviour);
    std::vector<Template> levels;    // authored levels; index i uses entry i while below the size
    std::vector<Template> adLevels;  // creative mode's levels
    bool creative = false;
    BoxType adBox = BoxType::Cut;
    GameState state = GameState::Menu;
    View* view = nullptr;
    Handle<Player> player;
    Handle<Level> level;
    Info* info = nullptr;
    Shop* swords = nullptr;
    Shop* skins = nullptr;
    Settings* settings = nullptr;
    Rate* rate = nullptr;
    MenuState* menu = nullptr;
    RunState* run = nullptr;
    FailState* fail = nullptr;
    FinishState* finish = nullptr;
    BonusState* bonus = nullptr;
    CompleteState* complete = nullptr;
    MysteryState* mystery = nullptr;
    UnlockState* unlock = nullptr;
    SkinState* skin = nullptr;
    RoadGenerator* roadGenerator = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    Theme* theme = nullptr;

    static Game* active();
    // The active game's parts, or null when there is no game.
    static Player* activePlayer();
    static Sword* activeSword();  // the player's, when there is a player
    static Level* activeLevel();
    static View* activeView();
    static Info* activeInfo();
    static Shop* activeSwords();
    static Shop* activeSkins();

    // The current products' templates when they are of the right kind, else null.
    const Template* swordTemplate() const;
    const Template* skinTemplate() const;

    void Menu();
    void Run();
    void Fail();
    void Finish();
    void Bonus();
    void Build();
    void Complete();
    void AfterComplete();
    void Mystery();
    void Unlock();
    void Skin();
    void Next();
    void Back();
    void Retry();
    void Revive();
    void Swords();
    void Characters();
    void CloseShop();

protected:
    void Awake() override;
    void Start() override;

private:
    // Which of `levels`, `adLevels` or the generator builds the level of index `index`.
    Level* CreateLevel(int index);
    void Enter(GameState next, float cameraSeconds);
};
