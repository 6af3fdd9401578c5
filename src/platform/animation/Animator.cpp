/*
 * Looks parameters up without inserting them, so a name never set reads as 0 or false, and runs
 * the hand IK pass.
 */
#include "platform/animation/Animator.h"

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
bool Animator::GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}
void Animator::RunIKPass() {
    // Weights drop to zero before the callback, so a goal it does not weight again loses its pull
    // on the hand.
    for (auto& goal : ik_) goal.positionWeight = goal.rotationWeight = 0.0f;
    if (enabled && onAnimatorIK) onAnimatorIK();
}
