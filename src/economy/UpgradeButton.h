#pragma once
#include <cstdint>
#include <string>

#include "economy/BuyOrAd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Image;
class Label;
class Player;

// What the power and factor upgrade buttons share: a stored value raised by one per purchase,
// a price from the tuning, "MAX" at the maximum, a fill from the start to the maximum, and the
// rewarded-ad offer when the price is not affordable. The behaviour's enabled flag is the
// button's input guard while a purchase is under way.
class UpgradeButton : public Behaviour {
public:
    SABRE_COMPONENT(UpgradeButton, Behaviour);
    Label* costLabel = nullptr;
    Image* progressBar = nullptr;
    Image* adIcon = nullptr;

    // Refreshes the value, the price or "MAX", the ad marker and the fill.
    void UpdateCost();
    // The button press.
    void Upgrade();
    // The ad paid out: one step more, shown at once.
    void Upgraded();

    // The price of the next step from `value`, clamped to 32 bits.
    virtual int64_t PriceFor(int value) const = 0;
    int price() const;

protected:
    virtual int value() const = 0;
    virtual void setValue(int64_t v) = 0;
    virtual int maximum() const = 0;
    // The value at which the bar is empty.
    virtual int start() const = 0;
    virtual Label* valueLabel() const = 0;
    virtual std::string ValueText(int v) const = 0;
    virtual const char* item() const = 0;       // analytics item when paid with money
    virtual const char* placement() const = 0;  // rewarded-ad placement
    // What one more step does to the level on screen.
    virtual void Apply() = 0;

    void Awake() override;
    void OnEnable() override { UpdateCost(); }

private:
    float Fill(int v) const;
    // The step is stored; it shows on the level it was bought for, and the button works again.
    void Landed(const Handle<Player>& boughtFor);

    BuyOrAd purchase_;
};
