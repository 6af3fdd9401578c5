#pragma once
#include <cstdint>

// The standard easing curves by name. Every tween maps its linear time through one of these;
// OutQuad is the default when a tween names none.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

namespace Easing {
inline constexpr float kDefaultOvershoot = 1.70158f;
// The eased value of t in [0, 1]. `overshoot` is used by the Back curves only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
const char* Name(Ease ease);
}  // namespace Easing
