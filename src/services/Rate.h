#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"

// The rating prompt the menu offers on chosen levels: at most once per level, and never again
// once the player has accepted it. Accepting asks the platform for its in-app review prompt.
class Rate : public Behaviour {
public:
    SABRE_COMPONENT(Rate, Behaviour);
    std::vector<int> levels;  // level indexes (from 0) on which the prompt may be offered

    bool canShow() const;
    // Records the level; shows the prompt, or with `dialog` false accepts at once.
    void Show(bool dialog);
    // The accept button; also the settings panel's rating.
    void Android();
    // The dismiss button: the prompt may come back on a later listed level.
    void Close();
    void Hide();

protected:
    void Awake() override { Hide(); }
};
