#pragma once
#include <functional>
#include <string>

#include "core/AdTicket.h"

class Behaviour;
class Image;
class Label;

// A menu button's purchase, paid in money when the balance allows, else by a rewarded ad; and
// the price or the ad mark it shows. The owner's enabled flag is the button's input guard, and
// the owner holds the screen's touches while a purchase is under way.
//
//   purchase_.Buy(*this, {"Fever", "Fever", price, costLabel, paid, landed, earned});
//   ...landed and earned end with BuyOrAd::Done(*this)
class BuyOrAd {
public:
    // The price when the balance covers it; the ad mark in its place when it does not.
    static void ShowPrice(Label* costLabel, Image* adIcon, int price);
    // A word in the price's place ("free", "MAX"), with no ad mark.
    static void ShowText(Label* costLabel, Image* adIcon, const std::string& text);

    struct Purchase {
        const char* placement;  // the rewarded ad's, and the name the touches are held under
        const char* item;       // the analytics item when paid with money
        int price;
        Label* costLabel;  // the price flies there from the top bar's counter
        // Stores the purchase in the step the money goes, so leaving the game during the
        // flight loses nothing.
        std::function<void()> paid;
        std::function<void()> landed;  // the flying price has landed
        std::function<void()> earned;  // the ad's reward, or the purchase with no top bar
    };
    void Buy(Behaviour& owner, Purchase purchase);
    // The purchase is over: the menu follows the new balance and the button works again.
    static void Done(Behaviour& owner);

private:
    AdTicket ticket_;
};
