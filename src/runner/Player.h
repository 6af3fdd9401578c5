#pragma once
#include <vector>

#include "core/Path.h"
#include "core/Product.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class IKControl;
class Rigidbody;
class Sword;
class Template;
class Transform;

// The running character. While the game is running it follows the path on its own: a held
// finger makes it run, a sideways drag swings the sword (the `control` node turns up to 90° to
// either side). On failure it falls as a ragdoll while time slows for a moment; a revive puts it
// back five path points further on. The finish choreography (PlayerFinish.cpp) takes over at
// the finish line.
class Player : public Product {
public:
    SABRE_COMPONENT(Player, Product);
    Animator* animator = nullptr;    // its node is the visible body
    IKControl* ikControl = nullptr;  // pins the hands to the sword
    Transform* control = nullptr;    // carries the sword; turned by the swing
    CapsuleCollider* capsule = nullptr;
    GameObject* ragdoll = nullptr;
    bool hideRagdoll = true;
    std::vector<Rigidbody*> parts;  // the ragdoll's bodies that take the failure impulse
    Sword* sword = nullptr;         // a child of `control`, dies with the player
    int factor = 0;
    int score = 0;
    PathRef path;
    Rigidbody* body = nullptr;  // the ragdoll's main body, followed by the camera after failure
    Transform* hand = nullptr;  // takes the sword in the Build finish
    // Smoothing state of the swing; its magnitude is the swing speed.
    float lookVelocity = 0.0f;
    int pathIndex = 5;  // the path point being left
    Vector3 target;     // path[pathIndex + 1]

    int reward() const;
    void Prepare() override;

    // Replaces the sword by a copy of `swordTemplate`, brought to the stored power level.
    void SetSword(const Template* swordTemplate);
    void Fail();
    void Revive();
    // Tweens the time scale to `speed` and the physics step with it over `duration` seconds, so
    // the physics keeps 50 steps per second of game time. Not tied to any player: a level
    // rebuilt during the slow motion still gets normal time back.
    static void Speed(float speed, float duration);
    // Where the camera faces: five path points ahead (or the last), flattened, not normalised.
    Vector3 ViewHeading() const;

    // The finish choreography (PlayerFinish.cpp).
    void Finish();
    void Bonus();
    void Build();
    void LastHit();
    void Throw(int power);
    Tween DOHit(float value, float duration, float angle);

    float look() const { return look_; }
    float lookTarget() const { return lookTarget_; }
    float run() const { return run_; }
    float runTarget() const { return runTarget_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void RunStep();
    // The per-frame step in the Finish state (PlayerFinish.cpp).
    void FinishStep();
    // Heads for path[index + 1] from path[index]; with `place`, stands at path[index] first.
    void SetPathIndex(int index, bool place);
    bool HasPath() const;

    Vector3 down_;
    float look_ = 1.0f;
    float lookTarget_ = 1.0f;
    float lookTime_ = 0.05f;
    float run_ = 0.0f;
    float runTarget_ = 0.0f;
    float runVelocity_ = 0.0f;
    float runTime_ = 0.2f;
    float hit_ = 0.0f;
    float hitTarget_ = 0.0f;
    float hitTime_ = 0.05f;
    Vector3 forwardTarget_;
    Vector3 forwardVelocity_;
    float forwardTime_ = 0.1f;
    float sqrThreshold_ = 1.0f;
};
