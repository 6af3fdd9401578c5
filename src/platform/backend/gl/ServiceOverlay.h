#pragma once
#include "platform/backend/gl/UiPainter.h"
#include "platform/input/InputEvent.h"

// What the simulated platform services show over the game in the windowed builds: the test-ad
// card (placement, countdown, close button), the test banner, the consent dialog and the review
// notice. While a card or the dialog is up it owns the pointer: presses go to its buttons and
// never reach the game.
class ServiceOverlay {
public:
    void Draw(UiPainter& painter, int width, int height);
    // True when the event was taken by an overlay.
    bool HandlePointer(const InputEvent& event, int width, int height);
    bool blocking() const;

private:
    struct Layout {
        float unit;  // pixels per reference unit (1080 across)
        Vector2 size;
        Vector2 closeMin, closeMax;    // ad card's close button
        Vector2 learnMin, learnMax;    // ad card's click-through
        Vector2 dialog;                // the consent card's centre
        Vector2 acceptMin, acceptMax;  // consent buttons
        Vector2 declineMin, declineMax;
    };
    static Layout LayoutFor(int width, int height);
    Vector2 pointer_;
    bool gameHeld_ = false;  // the game saw a press whose release it still needs
};
