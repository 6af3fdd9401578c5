#pragma once
#include <set>
#include <string>

#include "core/GameState.h"

class Behaviour;
class BotFinger;
class BotRandom;
class BotSteer;
class Game;
class Shop;

// What the bot buys in the menu between runs.
enum class BotSpend {
    None,      // nothing (free offers are still taken)
    Upgrades,  // power and factor upgrades, the emptier bar first, then fever, when affordable
    All,       // also swords and characters from the shops
};

// The player model for everything but the run: starts runs from the menu, buys as `spend`
// says, revives, taps through the finish, stops the meter and the multiplier, takes free offers
// and accepts rewarded ones once (the ad service answers them as its mode says), declining when
// the reward did not come; after failing a level twice it asks for the power upgrade it cannot
// afford by a rewarded ad, as a stuck player would. It closes the rating prompt and any panel it
// did not open. A skilled
// player stops the meters in their best zones; the others stop them at a random moment.
//
// Everything goes through the finger: touches on the game area and presses of controls by
// their paths. Presses come no faster than a person reacts to a new screen.
class BotScreens {
public:
    BotScreens(BotFinger& finger, BotRandom& random, const BotSteer& steer, BotSpend spend,
               bool skilled);

    // Called when the game's state changes.
    void Entered(GameState state, double now);
    // One frame outside the run.
    void Act(Game& game, double now);

private:
    struct Visit {
        double since = 0.0;       // when the screen came up
        double lastPress = -1e9;  // the bot's last press on it
        int accepts = 0;          // offers taken on it
        double delay = 0.0;       // an unskilled player's wait before stopping a meter
        bool tapped = false;
    };
    // The steps of a shop purchase.
    enum class ShopStep { None, Opening, Choosing, Buying, Closing };

    bool Panels(Game& game, double now);
    void Menu(Game& game, double now);
    bool Buy(Game& game, double now);
    bool AskAdUpgrade(Game& game, double now);
    bool StartShopping(Game& game);
    void Shopping(Game& game, double now);
    void Fail(Game& game, double now);
    void Finish(Game& game, double now);
    void Meter(Game& game, double now);
    void Complete(Game& game, double now);
    // Takes the offer once, then declines it when the screen stays up after the ad's wait.
    // `gate` is the behaviour whose enabled flag guards the screen's buttons.
    void Offer(const Behaviour* gate, const char* accept, const char* decline, double now);

    bool Ready(double now) const;
    bool TryPress(const std::string& path, double now);

    BotFinger& finger_;
    BotRandom& random_;
    const BotSteer& steer_;
    BotSpend spend_;
    bool skilled_;
    GameState state_ = GameState::Menu;
    Visit visit_;
    double nextTry_ = 0.0;  // presses are tried a few times a second, not every frame
    double nextTap_ = 0.0;
    double consentSince_ = -1.0;
    int revives_ = 0;       // in this attempt
    int levelFails_ = 0;    // since the last level completed
    bool adAsked_ = false;  // the rewarded power upgrade, once a menu visit

    ShopStep shopStep_ = ShopStep::None;
    Shop* shop_ = nullptr;
    std::string shopName_, productId_;
    double stepSince_ = 0.0;
    std::set<std::string> unbuyable_;  // products whose purchase did not go through
};
