#pragma once
#include "platform/haptics/Haptics.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

class AudioSource;
class ParticleSystem;

// The one place where game events become particles, sounds and haptic pulses. One particle
// system per kind serves every event of that kind: it is moved to the event and emitted from,
// never created. Sounds play only while sound is on, pulses only while vibration is on; events
// that can come many times a frame are held back against the game clock.
//
// The systems and sources are components of this object's children (set by the scene assembly),
// so they live exactly as long as the Effect.
class Effect : public Behaviour {
public:
    SABRE_COMPONENT(Effect, Behaviour);
    ParticleSystem* cut = nullptr;
    ParticleSystem* carve = nullptr;
    ParticleSystem* hitFactor = nullptr;
    ParticleSystem* blood = nullptr;
    ParticleSystem* confetti = nullptr;
    ParticleSystem* powerUp = nullptr;
    ParticleSystem* factorUp = nullptr;
    ParticleSystem* ore = nullptr;

    AudioSource* clickSound = nullptr;
    AudioSource* moneySound = nullptr;
    AudioSource* noMoneySound = nullptr;
    AudioSource* cutSound = nullptr;
    AudioSource* chopSound = nullptr;
    AudioSource* smashSound = nullptr;
    AudioSource* pickupSound = nullptr;
    AudioSource* lastHitSound = nullptr;
    AudioSource* failSound = nullptr;
    AudioSource* slashSound = nullptr;
    AudioSource* confettiSound = nullptr;
    AudioSource* carveSound = nullptr;
    AudioSource* upSound = nullptr;

    // Game-clock times before which the next pulse or sound of that kind is skipped.
    float lastVibro = 0.0f;
    float lastCut = 0.0f;
    float lastCarve = 0.0f;
    float lastHit = 0.0f;
    float lastSlash = 0.0f;
    float lastMoney = 0.0f;

    static constexpr float vibroTime = 0.05f;
    static constexpr float cutTime = 1.0f / 60.0f;
    static constexpr float carveTime = 1.0f / 30.0f;
    static constexpr float hitTime = 1.0f / 30.0f;
    static constexpr float slashTime = 1.0f / 6.0f;
    static constexpr float moneyTime = 1.0f / 15.0f;

    static Effect* active();
    // One of the feedbacks above that take no place, when there are effects to give it:
    // Effect::Sound(&Effect::Click).
    static void Sound(void (Effect::*feedback)());

    void Click();
    void Money();
    void Denied();
    void Cut(Vector3 point);
    void CutMultiplier(Vector3 point, bool plus);
    void Carve(Vector3 point, Vector3 forward);
    void SwordGrow();
    void Shield(Vector3 point);
    void HitFactor(Vector3 point, Quaternion rotation, bool isLastHit);
    void Fail(Vector3 point);
    void Blood(Vector3 point);
    void Confetti(Vector3 point);
    // The swing: the pitch follows `speed` on every call; the swoosh plays above a speed of 5.
    void Slash(float speed);
    void PowerUp(Vector3 point);
    void FactorUp(Vector3 point);
    void Ore(Vector3 point);

protected:
    void Awake() override;

private:
    void Vibro(HapticType type);
    // A blow the player should feel: the camera shakes and the game holds still a few frames.
    static void Impact(float shakeDegrees, float stopSeconds);
};
