/*
 * Looks parameters up by name, an unset one reading as zero or false, and runs the hand IK
 * callback on freshly cleared weights.
 */
#include "platform/animation/Animator.h"

float Animator::GetFloat(const std::string& name) const {
    const float* v = floats_.Find(name);
    return v ? *v : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const bool* v = bools_.Find(name);
    return v && *v;
}
bool Animator::GetTrigger(const std::string& name) const {
    const bool* v = triggers_.Find(name);
    return v && *v;
}
bool Animator::ConsumeTrigger(const std::string& name) {
    bool* v = triggers_.Find(name);
    if (!v || !*v) return false;
    *v = false;
    return true;
}
void Animator::RunIKPass() {
    // Position and rotation stay from the last pass, so a goal the callback skips keeps them at no
    // weight.
    for (auto& goal : ik_) goal.positionWeight = goal.rotationWeight = 0.0f;
    if (enabled && onAnimatorIK) onAnimatorIK();
}
