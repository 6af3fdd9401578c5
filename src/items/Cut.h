#pragma once
#include "items/SplitItem.h"

// A block the blade slices in two, for a point of score.
class Cut : public SplitItem {
public:
    SABRE_COMPONENT(Cut, SplitItem);
    MaterialRef boxInactive;  // both halves take it once cut

    using Item::Enter;
    void Enter(Sword& sword) override;
};
