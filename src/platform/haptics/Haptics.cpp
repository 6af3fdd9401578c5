/*
 * Tallies pulses in two slots, light impact in 0 and other types in 1, then passes each to the
 * player if one is set.
 */
#include "platform/haptics/Haptics.h"

namespace {
int counts[2] = {0, 0};
std::function<void(HapticType)> player;
}  // namespace

namespace Haptics {
void Play(HapticType type) {
    ++counts[type == HapticType::LightImpact ? 0 : 1];
    if (player) player(type);
}
int count(HapticType type) { return counts[type == HapticType::LightImpact ? 0 : 1]; }
void ResetCounts() { counts[0] = counts[1] = 0; }
void SetPlayer(std::function<void(HapticType)> p) { player = std::move(p); }
}  // namespace Haptics
