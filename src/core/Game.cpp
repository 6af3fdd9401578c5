/*
 * Drives the game from one phase to the next: an operation sets the state, refreshes the info bar
 * and camera, and shows the matching screen. Start settles a completion left over from the last
 * session and enters Menu, which rebuilds level, road and player from the stored level index.
 * Complete records the reward as pending, and Next raises the index and returns to Menu. The
 * stored level, money and completion flag carry progress between these steps and across app
 * starts.
 */
#include "core/Game.h"

#include <algorithm>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/RoadGenerator.h"
#include "level/Theme.h"
#include "platform/input/TouchOwners.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "runner/View.h"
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
#include "services/Ad.h"
#include "services/Analytics.h"
#include "services/Rate.h"

namespace {
SingleObject<Game> g_active;

// The shop's current product template when its prototype is a T.
template <typename T>
const Template* CurrentOf(Shop* shop) {
    // The shop must not be null. A product whose prototype is of another kind counts as no
    // product, so callers have just the null case to handle.
    const Template* t = shop->currentTemplate();
    return t && t->prototype<T>() ? t : nullptr;
}

void ShowInterstitial() {
    if (Ad* ad = Ad::active()) ad->ShowInterstitial();
}

// The states that follow a completion, up to the next level's menu.
bool IsCompleted(GameState state) {
    return state == GameState::Complete || state == GameState::Unlock ||
           state == GameState::Mystery || state == GameState::Skin;
}
}  // namespace

Game* Game::active() { return g_active.get(); }
Player* Game::activePlayer() { return active() ? active()->player.get() : nullptr; }

Sword* Game::activeSword() {
    Player* player = activePlayer();
    return player ? player->sword : nullptr;
}
Level* Game::activeLevel() { return active() ? active()->level.get() : nullptr; }
View* Game::activeView() { return active() ? active()->view : nullptr; }
Info* Game::activeInfo() { return active() ? active()->info : nullptr; }
Shop* Game::activeSwords() { return active() ? active()->swords : nullptr; }
Shop* Game::activeSkins() { return active() ? active()->skins : nullptr; }

const Template* Game::swordTemplate() const { return CurrentOf<Sword>(swords); }

const Template* Game::skinTemplate() const { return CurrentOf<Player>(skins); }

void Game::Awake() {
    Time::targetFrameRate = 60;
    // Operations below dereference pointers from this list without a null test, so a new part used
    // that way belongs here as well.
    Check::Wired("Game", "content/GameScene.cpp",
                 {{"view", view},
                  {"info", info},
                  {"swords", swords},
                  {"skins", skins},
                  {"settings", settings},
                  {"rate", rate},
                  {"menu", menu},
                  {"run", run},
                  {"fail", fail},
                  {"finish", finish},
                  {"bonus", bonus},
                  {"complete", complete},
                  {"mystery", mystery},
                  {"unlock", unlock},
                  {"skin", skin},
                  {"roadGenerator", roadGenerator},
                  {"levelGenerator", levelGenerator},
                  {"theme", theme}});
}

void Game::Start() {
    if (Data::levelComplete()) {
        // The app was left after a completion and before Next: pay what is still pending (the
        // complete screen clears it when it pays) and move on, all in one step.
        Data::setLevel(int64_t(Data::level()) + 1);
        // The pending sum is added before it is zeroed. With 2000 stored and 350 pending the
        // balance becomes 2350; if the reward was paid already, the pending sum is 0 and the
        // credit changes nothing.
        Data::setMoney(int64_t(Data::money()) + Data::levelMoney());
        Data::setLevelMoney(0);
        Data::setLevelComplete(false);
        info->UpdateMoney();
        Analytics::Event("Level", "Uncomplete", 0);
    }
    // After the credit, so that a character of the level it moved on to is had too.
    skin->UnlockReached();
    Menu();
}

void Game::Enter(GameState next, float cameraSeconds) {
    // Set before the two refreshes, because neither call is passed the new state.
    state = next;
    info->UpdateState();
    view->UpdateState(cameraSeconds);
}

// The index must not be negative; Menu replaces a negative one with 0 first. Creative mode wraps
// around its own list, so index 7 with 3 levels picks entry 1. Otherwise, with 10 authored levels,
// index 9 takes the last of them and index 10 goes to the generator.
Level* Game::CreateLevel(int index) {
    if (creative && !adLevels.empty()) {
        int count = static_cast<int>(adLevels.size());
        return adLevels[static_cast<size_t>(index % count)].Instantiate<Level>();
    }
    if (index < static_cast<int>(levels.size()))
        return levels[static_cast<size_t>(index)].Instantiate<Level>();
    return levelGenerator->Generate(index);
}

// The old player and level go at once, so that nothing finds them while the new ones are built.
void Game::Menu() {
    if (player) DestroyImmediate(player->gameObject());
    if (level) DestroyImmediate(level->gameObject());
    player.Reset();
    level.Reset();

    state = GameState::Menu;
    info->UpdateState();
    // A fail screen left from elsewhere (the developer panel) takes its countdown and its
    // pending revive with it.
    if (fail->gameObject()->activeSelf()) fail->Hide();

    int index = Data::level();
    if (index < 0) {
        Log::Warning("Game: stored level " + std::to_string(index) + " is negative; using 0");
        Data::setLevel(0);
        index = 0;
    }
    level.Reset(CreateLevel(index));
    if (!level) Log::Error("Game: no level could be built for index " + std::to_string(index));

    // The level comes before the road because the road needs its length, and the path is handed to
    // level and player after it has been generated. Without a level the road is generated for
    // length 0 and the menu still opens.
    roadGenerator->Generate(index, level ? level->length : 0.0f);
    if (level) level->SetPath(roadGenerator->path);

    const Template* character = skinTemplate();
    player.Reset(character ? character->Instantiate<Player>() : nullptr);
    if (player) {
        player->path = roadGenerator->path;
        player->SetSword(swordTemplate());
    } else {
        Log::Error("Game: the character shop has no current character");
    }

    theme->UpdateColors();
    // The camera gets its new target before the view is updated. That is why the info and view
    // refreshes stand apart here and do not go through Enter, which runs them back to back.
    view->followTarget.Reset(player ? player->gameObject() : nullptr);
    info->UpdateLevel();
    view->UpdateState(0.5f);
    menu->Show();
    if (rate->canShow()) rate->Show(true);
}

void Game::Run() {
    Enter(GameState::Run, 0.5f);
    run->Show();
    // Reports a level on its first run. The last level defaults to -1, so level 0 counts; a retry
    // finds both numbers equal, and a level reached again through Back is lower, so neither is
    // reported twice.
    if (Data::lastLevel() < Data::level()) {
        Analytics::Begin();
        Analytics::Event("Player", "Money", static_cast<float>(Data::money()));
        Analytics::Event("Player", "Swords", static_cast<float>(swords->unlockedCount()));
        Analytics::Event("Player", "Skins", static_cast<float>(skins->unlockedCount()));
        Analytics::Event("Player", "PowerUp", static_cast<float>(Data::power()));
        Analytics::Event("Player", "FactorUp", static_cast<float>(Data::factor()));
        Data::setLastLevel(Data::level());
    }
}

void Game::Fail() {
    // Further failures in the same state are ignored, so the screen, the player's reaction and the
    // analytics event happen once per failure. Revive sets the state back to Run, after which a
    // new failure counts again.
    if (state == GameState::Fail) return;
    Enter(GameState::Fail, 0.25f);
    run->Hide();
    fail->Show();
    if (player) player->Fail();
    Analytics::Fail();
}

void Game::Finish() {
    Enter(GameState::Finish, 0.5f);
    run->Hide();
    finish->Show();
    if (player) player->Finish();
}

void Game::Bonus() {
    Enter(GameState::Bonus, 0.5f);
    run->Hide();
    bonus->Show();
    if (player) player->Bonus();
}

void Game::Build() {
    Enter(GameState::Build, 0.5f);
    run->Hide();
    // Build shares the finish screen with Finish; the state and the player call are what differ.
    finish->Show();
    if (player) player->Build();
}

void Game::Complete() {
    // A level completes once, from its run or finish: a second call would record its reward
    // as pending again, and one from the menu or a failure would mark a level never played.
    if (IsCompleted(state) || state == GameState::Menu || state == GameState::Fail) {
        Log::Warning("Game: Complete in state " + std::string(GameStateName(state)) +
                     " ignored; the level is complete already");
        return;
    }
    // These reads fall back to 0 when there is no player or sword, so the level can still
    // complete.
    int reward = player ? player->reward() : 0;
    int power = player && player->sword ? player->sword->power : 0;
    Analytics::Complete(reward, power, player ? player->factor : 0, player ? player->score : 0);
    Data::setLevelComplete(true);
    // Stores the reward as pending and leaves the balance alone. The flush follows at once, before
    // the ad and the complete screen, so that an app closed during either still leaves Start the
    // flag and the sum to settle.
    Data::setLevelMoney(reward);
    Data::Save();
    // At 1 the ad comes here, at 0 it comes in Next, so one completed level does not ask for it in
    // both places.
    if (Config::data().interstitialBefore == 1) ShowInterstitial();
    Enter(GameState::Complete, 1.0f);
    complete->Show();
}

void Game::AfterComplete() {
    if (Config::data().showUnlock == 1)
        Unlock();
    else
        Mystery();
}

void Game::Mystery() {
    Enter(GameState::Mystery, 1.0f);
    mystery->Show();
}

void Game::Unlock() {
    Enter(GameState::Unlock, 1.0f);
    unlock->Show();
}

void Game::Skin() {
    Enter(GameState::Skin, 1.0f);
    skin->Show();
}

void Game::Next() {
    if (Config::data().interstitialBefore == 0) ShowInterstitial();
    // Has to precede Menu, which builds whatever level is stored. The sum is done in 64 bits and
    // clamped by the setter, so it cannot wrap.
    Data::setLevel(int64_t(Data::level()) + 1);
    Data::setLevelComplete(false);
    Menu();
}

void Game::Back() {
    // Stops at the first level: from 3 it goes to 2, from 0 it stays at 0.
    Data::setLevel(std::max<int64_t>(int64_t(Data::level()) - 1, 0));
    Menu();
}

// The stored level is left as it is, so Menu builds the same index again.
void Game::Retry() {
    ShowInterstitial();
    Menu();
    Analytics::Retry();
}

void Game::Revive() {
    // Only a failed run goes on: a revive from anywhere else would start a run from a menu.
    if (state != GameState::Fail) {
        Log::Warning("Game: Revive in state " + std::string(GameStateName(state)) + " ignored");
        return;
    }
    // Continues with the existing level and player, where Menu would replace both. The run screen
    // is made active directly and its Show is not called.
    state = GameState::Run;
    if (player) player->Revive();
    run->gameObject()->SetActive(true);
    info->UpdateState();
    view->UpdateState(0.5f);
}

void Game::Swords() {
    // The touch claim taken here and in Characters is given back by CloseShop, so leaving a shop
    // has to go through that call. The game state does not change while a shop is opened.
    TouchOwners::Take(this, "Shop");
    swords->Show();
}

void Game::Characters() {
    TouchOwners::Take(this, "Shop");
    skins->Show();
}

void Game::CloseShop() {
    TouchOwners::Release(this);
    // Rebuilding the menu creates the player anew from the shops' current products, which is how a
    // new choice of sword or character takes effect.
    Menu();
}
