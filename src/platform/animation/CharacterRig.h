#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"

class Animator;
class Transform;

enum class CharacterHair { None, Short, Long, Ponytail, Spiky, Bun };
enum class CharacterHat { None, Cap, Helmet, Crown, Bandana, Horns, Wizard, Hood };

// How a procedural character looks: colours of its parts and what it wears.
struct CharacterLook {
    Color skin = Color::Hex(0xf2c29b);
    Color shirt = Color::Hex(0x3f8cff);
    Color pants = Color::Hex(0x2d3a5a);
    Color shoes = Color::Hex(0x2b2b2b);
    Color hair = Color::Hex(0x4a2f1d);
    Color accent = Color::Hex(0xe84a4a);  // hat, cape
    Color metal = Color::Hex(0xb9c2cf);   // helmets and armour
    CharacterHair hairStyle = CharacterHair::Short;
    CharacterHat hat = CharacterHat::None;
    bool cape = false;
    bool armour = false;  // chest plate and shoulder pads
    bool beard = false;
};

// Poses a procedural low-poly character every frame from its Animator:
//   "Run"  float 0..1   idle at 0, full run cycle at 1
//   "Look" float -1..1  the swing: turns the torso up to 30 degrees to that side (+ is right)
//   "Hit"  float 0..1   raises the arms (a "Hit" trigger plays one short swing)
//   "Jump" bool         tucked airborne pose
//   "Win"  trigger      cheering, until the character runs again
// Then it runs the animator's IK pass and pins each hand whose goal has a weight, with a
// two-bone solve of upper arm and forearm. It stops posing while disabled or while the animator
// is disabled (the ragdoll takes the parts over).
class CharacterRig : public Behaviour {
public:
    SABRE_COMPONENT(CharacterRig, Behaviour);
    Animator* animator = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* head = nullptr;
    Transform* upperArmL = nullptr;
    Transform* upperArmR = nullptr;
    Transform* forearmL = nullptr;
    Transform* forearmR = nullptr;
    Transform* handL = nullptr;
    Transform* handR = nullptr;
    Transform* thighL = nullptr;
    Transform* thighR = nullptr;
    Transform* shinL = nullptr;
    Transform* shinR = nullptr;
    // Cycles per second of the run at "Run" = 1.
    float runCadence = 2.4f;

    // Every part the rig moves, in a fixed order (hips first), for ragdoll set-up.
    std::vector<Transform*> parts() const;
    // Samples the rest pose; done on the first pose, or again after the parts were rebuilt.
    void CaptureRestPose();
    // One pose step of `dt` seconds; LateUpdate calls it with the frame's time.
    void Pose(float dt);

    float runPhase() const { return phase_; }

protected:
    void LateUpdate() override;

private:
    void SolveArm(Transform* upper, Transform* fore, Transform* hand, int goal, float side);
    void SetLocal(int part, Quaternion delta, Vector3 offset = {});

    struct Rest {
        Transform* transform;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Rest> rest_;
    // One per joint angle the pose sets: the turns that keep their angle are not recomputed.
    EulerMemo euler_[10];
    float phase_ = 0, time_ = 0;
    float hitPulse_ = 0, jump_ = 0, win_ = 0, winTime_ = 0;
    bool winning_ = false;
};

// Builds a standard character under `parent` (its feet at the parent's origin, facing +z, about
// 1.75 units tall): child objects for the parts with mesh renderers (mesh ids "char/...") in the
// look's colours, and the rig on a "Body" child. Uses the parent's Animator, adding one if it
// has none.
CharacterRig* BuildCharacterBody(Transform* parent, const CharacterLook& look);
