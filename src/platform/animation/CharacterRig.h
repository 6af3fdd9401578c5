#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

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
//
// The parts take a frame's pose only once something reads or writes one of them (a renderer,
// the ragdoll, a sword in the hand): a frame that nobody looks at, as most are headless, costs
// only the few numbers the pose comes from. The pose is worked out from what the frame held,
// to the bit, however much the character moved on since. The parts must hang under the rig and
// carry no collider themselves: a read inside the physics step may settle them, and the world
// must not hear of a part's change while it walks its list of changes.
class CharacterRig : public Behaviour, private DeferredPose {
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
    // A pose still to settle is settled while the parts are intact.
    void OnDestroy() override;

private:
    void Settle() override;
    void DeferParts();
    // The joints' turns, then the hands' reach, from the pending pose.
    void SetJoints();
    void SolveArm(Transform* upper, Transform* fore, Transform* hand, const Animator::IKGoal& goal,
                  float side);
    void SetLocal(int part, Quaternion delta, Vector3 offset = {});
    // World poses as the tree had them when the frame posed: from the rig's own pose then,
    // down through the parts' local values as they stand now.
    WorldPose WorldOf(const Transform* t) const;
    void SetWorldRotation(Transform* t, Quaternion rotation);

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
    // The last frame's pose, kept until something looks at the parts.
    struct Pending {
        bool joints = false;  // the turns are still to set
        bool hands = false;   // the hands are still to solve
        float run = 0, look = 0, hit = 0, jump = 0, win = 0, phase = 0, time = 0, winTime = 0;
        Animator::IKGoal goals[2];  // left, right
        WorldPose frame;            // the rig's own
    } pending_;
};

// Builds a standard character under `parent` (its feet at the parent's origin, facing +z, about
// 1.75 units tall): child objects for the parts with mesh renderers (mesh ids "char/...") in the
// look's colours, and the rig on a "Body" child. Uses the parent's Animator, adding one if it
// has none.
CharacterRig* BuildCharacterBody(Transform* parent, const CharacterLook& look);
