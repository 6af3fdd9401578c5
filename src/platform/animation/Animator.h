#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

enum class AvatarIKGoal { LeftHand, RightHand };

// Named parameters and the last played state of a character's animation. The renderer poses the
// procedural character from them; the IK pass gives goals for the hands.
class Animator : public Component {
public:
    SABRE_COMPONENT(Animator, Component);
    bool enabled = true;
    float speed = 1.0f;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool GetTrigger(const std::string& name) const;
    // Reads and clears a trigger, as the pose code does when it starts the triggered motion.
    bool ConsumeTrigger(const std::string& name);
    void Play(const std::string& state) {
        state_ = state;
        stateTime_ = 0.0f;
    }
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    void AdvanceState(float dt) { stateTime_ += dt * speed; }

    // The hand IK pass: `onAnimatorIK` is called once per pass (by the renderer each frame, and by
    // the frame loop's animation hook headless); it sets goals with the calls below.
    std::function<void()> onAnimatorIK;
    void SetIKPosition(AvatarIKGoal goal, Vector3 p) { ik_[Index(goal)].position = p; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion q) { ik_[Index(goal)].rotation = q; }
    void SetIKPositionWeight(AvatarIKGoal goal, float w) { ik_[Index(goal)].positionWeight = w; }
    void SetIKRotationWeight(AvatarIKGoal goal, float w) { ik_[Index(goal)].rotationWeight = w; }
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    const IKGoal& ikGoal(AvatarIKGoal goal) const { return ik_[Index(goal)]; }
    // Clears the weights and asks for new goals.
    void RunIKPass();

private:
    static int Index(AvatarIKGoal goal) { return goal == AvatarIKGoal::LeftHand ? 0 : 1; }
    // A character has a handful of parameters, read every frame: a short list searched in
    // order costs less than hashing the name.
    template <class T>
    struct Params {
        std::vector<std::pair<std::string, T>> items;
        T* Find(const std::string& name) {
            for (auto& [key, value] : items)
                if (key == name) return &value;
            return nullptr;
        }
        const T* Find(const std::string& name) const {
            return const_cast<Params*>(this)->Find(name);
        }
        T& operator[](const std::string& name) {
            if (T* v = Find(name)) return *v;
            return items.emplace_back(name, T{}).second;
        }
    };
    Params<float> floats_;
    Params<bool> bools_;
    Params<bool> triggers_;
    std::string state_;
    float stateTime_ = 0.0f;
    IKGoal ik_[2];
};
