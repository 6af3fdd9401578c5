#include "runner/ScoreFactor.h"

#include <vector>

#include "items/FallAway.h"
#include "platform/log/Check.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/Effect.h"

namespace {
constexpr float halfLife = 3.0f;  // seconds a thrown half stays

void Colour(Rigidbody* half, Color color) {
    for (MeshRenderer* renderer : half->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetColor(color);
}

void Throw(Rigidbody* half, Vector3 impulse) {
    half->setIsKinematic(false);
    half->WakeUp();
    half->AddForce(impulse, ForceMode::Impulse);
    Destroy(half->gameObject(), halfLife);
    FallAway::Watch(half);
}
}  // namespace

void ScoreFactor::SetFactor(int value, int maxValue) {
    factor = value;
    max = maxValue;
}

// The halves are there until a hit throws them: they go 3 s after it, and a block is hit once.
void ScoreFactor::Awake() {
    Check::Wired("ScoreFactor", "content/FinishContent.cpp", {{"left", left}, {"right", right}});
}

void ScoreFactor::Start() {
    if (isOre || isBlood) {
        float r1 = Random::Range(-0.2f, 0.2f);
        float r2 = Random::Range(-0.1f, 0.1f);
        Vector3 shift{r1, 0.0f, r2};
        for (Rigidbody* half : {left.get(), right.get()})
            half->transform()->setPosition(half->transform()->position() + shift);
        return;
    }
    if (max <= 0) return;  // not placed in a row: nothing to take the colour from
    Color color = gradient.Evaluate(1.0f - static_cast<float>(factor) / static_cast<float>(max));
    Colour(left.get(), color);
    Colour(right.get(), color);
}

void ScoreFactor::Hit(bool isLastHit) {
    // A block splits once; its halves are gone 3 s later.
    if (wasHit_) return;
    wasHit_ = true;
    Transform* t = transform();
    Vector3 q = t->position() + t->up() * height;
    Throw(left.get(), Vector3::up() * 2.0f - t->right() * 7.0f);
    Throw(right.get(), t->right() * 7.0f + Vector3::up() * 2.0f);

    Effect* effect = Effect::active();
    if (!effect) return;
    if (isBlood) {
        effect->Blood(q);
        return;
    }
    // Ore adds its own effect to the common one, while blood has returned above and shows just its
    // own.
    if (isOre) effect->Ore(q);
    effect->HitFactor(q, t->rotation(), isLastHit);
}
