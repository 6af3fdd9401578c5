#pragma once
#include "economy/UpgradeButton.h"

// The menu's factor upgrade: one more score-factor block at the finish. Prices rise by
// `factorCost` at each step up to `factorMax`.
class FactorUp : public UpgradeButton {
public:
    SABRE_COMPONENT(FactorUp, UpgradeButton);
    Label* levelLabel = nullptr;

    int64_t PriceFor(int value) const override;

protected:
    int value() const override;
    void setValue(int64_t v) override;
    int maximum() const override;
    int start() const override { return 20; }
    Label* valueLabel() const override { return levelLabel; }
    std::string ValueText(int v) const override;
    const char* item() const override { return "Blocks"; }
    const char* placement() const override { return "FactorUp"; }
    // The level's finish gets its new block at once, except on bonus levels, which keep theirs.
    void Apply() override;
};
