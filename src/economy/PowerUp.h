#pragma once
#include "economy/UpgradeButton.h"

// The menu's power upgrade: the sword starts one power higher on every later run. Prices double
// from `powerCost` at each step up to `powerMax`.
class PowerUp : public UpgradeButton {
public:
    SABRE_COMPONENT(PowerUp, UpgradeButton);
    Label* powerLabel = nullptr;

    int64_t PriceFor(int value) const override;

protected:
    int value() const override;
    void setValue(int64_t v) override;
    int maximum() const override;
    int start() const override { return 1; }
    Label* valueLabel() const override { return powerLabel; }
    std::string ValueText(int v) const override;
    const char* item() const override { return "Length"; }
    const char* placement() const override { return "PowerUp"; }
    // The sword in the menu grows at once, with its feedback.
    void Apply() override;
};
