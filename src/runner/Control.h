#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

// The game's one reader of pointer input. Each frame it reduces the first touch (or, with no
// touch, the mouse's primary button) to two flags that the world reads instead of the platform:
// `down` (went down this frame) and `stay` (held, and not down this frame). While any panel,
// dim or ad card holds the screen (TouchOwners) both flags read false; a finger still held when
// the last owner lets go counts as going down then, so a hold through a dim starts the run.
class Control : public Behaviour {
public:
    SABRE_COMPONENT(Control, Behaviour);
    static inline Vector3 touch;  // pixels from the bottom-left, clamped into the screen
    static inline bool down = false;
    static inline bool stay = false;

    // Whether the world may read touches: nobody holds the screen.
    static bool active();

    // Runs before every other behaviour, so readers see this frame's flags.
    int executionOrder() const override { return -1000; }

    // One sample of the platform's pointer state into the three fields.
    static void Sample();

protected:
    void OnEnable() override;
    void Update() override;

private:
    static inline bool heldBack_ = false;  // the last sample was refused by an owner
};
