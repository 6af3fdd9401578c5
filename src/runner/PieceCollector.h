#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

class Backpack;
class BoxCollider;
class GameObject;
class Rigidbody;

// A trigger that rides with the runner on levels that end in a build and hands every cut piece
// flying or falling into it to the backpack. The cut item sends its pieces away for good after
// a few seconds, so the collector takes a copy of the piece's look and motion and hides the
// original: the copy is what travels on the back and is laid at the finish.
class PieceCollector : public Behaviour {
public:
    SABRE_COMPONENT(PieceCollector, Behaviour);
    Backpack* backpack = nullptr;
    BoxCollider* box = nullptr;  // the trigger, on this object with a kinematic body

    // Takes over `piece` (a cut item's half, moving under `body`): its copy goes to the backpack.
    Rigidbody* Take(GameObject& piece, const Rigidbody& body);
    // Whether the current level's finish is a build: only there may a cut piece be collected.
    static bool Builds();
    // Collecting only while running such a level.
    static bool Collecting();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
};
