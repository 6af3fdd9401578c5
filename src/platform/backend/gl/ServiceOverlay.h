#pragma once
#include <vector>

#include "platform/backend/gl/UiPainter.h"
#include "platform/input/InputEvent.h"

// What the simulated platform services show over the game in the windowed builds: the test-ad
// card (placement, countdown, close button), the test banner, the consent dialog and the review
// notice. While a card or the dialog is up it owns the pointer: presses go to its buttons and
// never reach the game. A press still held when the last card goes comes down for the game then,
// so a finger resting on the screen as a card closes by itself counts.
class ServiceOverlay {
public:
    void Draw(UiPainter& painter, int width, int height);
    // True when the event was taken by an overlay.
    bool HandlePointer(const InputEvent& event, int width, int height);
    bool blocking() const;
    // Once no card is up: the presses held since one was, as new presses for the game. The input
    // source calls it as it hands its events over.
    void HandOver(std::vector<InputEvent>& events);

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
    struct Held {
        bool touch;
        int id;
        Vector2 at;
    };
    Held* HeldBy(bool touch, int id);

    Vector2 pointer_;
    bool gameHeld_ = false;        // the game saw a press whose release it still needs
    std::vector<Held> underCard_;  // presses that came down on a card and are still held
};
