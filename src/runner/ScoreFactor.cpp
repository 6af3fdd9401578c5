#include "runner/ScoreFactor.h"

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

void ScoreFactor::SetFactor(int value, int maxValue) {
    factor = value;
    max = maxValue;
}

void ScoreFactor::Start() {
    if (isOre || isBlood || max <= 0) return;
    Color color = gradient.Evaluate(1.0f - static_cast<float>(factor) / static_cast<float>(max));
    for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetColor(color);
}
