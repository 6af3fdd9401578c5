/*
 * Holds the gates' arithmetic and label. A positive value adds or multiplies, a negative one
 * subtracts or divides, and `isAdd` picks the pair.
 */
#include "items/GateRule.h"

#include <cstdlib>

#include "core/Data.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "runner/Sword.h"

namespace GateRule {

// A drawn 3 becomes +15 when additive and stays ×3 otherwise. The replacement for small values
// takes an extra random number, so changing these draws shifts everything generated later.
void Draw(bool& isAdd, int& value) {
    isAdd = Random::value() > 0.4f;
    value = Random::Range(-4, 5);
    // 0 and ±1 would change nothing.
    if (std::abs(value) <= 1) value = Random::value() > 0.5f ? 2 : -2;
    if (isAdd) value *= 5;
}

std::string Label(bool isAdd, int value) {
    if (isAdd) return Text::Format(value > 0 ? "+{0}" : "{0}", value);
    return value > 0 ? Text::Format("\u00D7{0}", value) : Text::Format("\u00F7{0}", -value);
}

// `value` is negative, so the quotient lowers the sum: power 10 with -3 gives 6.67, rounded to 7,
// leaving 3.
int DivideReduction(int power, int value) {
    float p = static_cast<float>(power);
    return Mathf::RoundToInt(p / static_cast<float>(value) + p);
}

// Growth takes an increase, not a result, so ×3 on power 10 grows by 2 * 10 = 20 to reach 30.
void Apply(bool isAdd, int value, Sword& sword) {
    if (isAdd) {
        if (value > 0)
            sword.Growth(value, true);
        else
            sword.Reduction(-value);
    } else if (value > 0) {
        // Large powers times large factors must not wrap.
        sword.Growth(Data::Clamp32(int64_t(value - 1) * sword.power), true);
    } else if (value < 0) {
        sword.Reduction(DivideReduction(sword.power, value));
    }
}

void TweenLabel(TextMesh* text) {
    Tween::Scale(text->transform(), 2.0f, 0.5f).SetEase(Ease::OutBack);
    Tween::To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f, 0.25f)
        .SetDelay(0.25f)
        .SetLink(text);
}

}  // namespace GateRule
