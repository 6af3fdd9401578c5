#pragma once
#include <functional>

enum class HapticType { LightImpact, MediumImpact };

// Impact pulses. Backends install a player; the counts are kept for tests.
namespace Haptics {
void Play(HapticType type);
int count(HapticType type);
void ResetCounts();
void SetPlayer(std::function<void(HapticType)> player);
}  // namespace Haptics
