#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

// The game's one reader of pointer input. Each frame it reduces the first touch (or, with no
// touch, the mouse's primary button) to two flags that the world reads instead of the platform:
// `down` (went down this frame) and `stay` (held, and not down this frame). `active` is the gate
// any panel closes while it owns the screen; while it is closed both flags read false.
class Control : public Behaviour {
public:
    SABRE_COMPONENT(Control, Behaviour);
    static inline Vector3 touch;  // pixels from the bottom-left, clamped into the screen
    static inline bool down = false;
    static inline bool stay = false;
    static inline bool active = false;

    // Runs before every other behaviour, so readers see this frame's flags.
    int executionOrder() const override { return -1000; }

    // One sample of the platform's pointer state into the four fields.
    static void Sample();

protected:
    void OnEnable() override;
    void Update() override;
};
