/*
 * Answers each game event with a mix of pulse, particles, sound and camera shake, built from a few
 * small helpers. Due is the common gate: it compares the game clock with one of the `last` fields
 * and moves that field on when it lets something through. Some gates are shared between events, so
 * one event can silence another that follows closely. Callers reach the object through active(),
 * which they must test for null, or through Sound, which does so itself.
 */
#include "services/Effect.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Game.h"
#include "level/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Check.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "runner/View.h"

namespace {
SingleObject<Effect> g_active;

// True, and the next one held back for `interval`, when the clock has passed `last`.
bool Due(float& last, float interval) {
    // The comparison is strict, so a time equal to `last` is still held back. With an interval of
    // 0.05, passing at 2.00 sets `last` to 2.05: a call at 2.04 is skipped, one at 2.06 passes.
    if (!(Time::time > last)) return false;
    last = Time::time + interval;
    return true;
}

void Play(AudioSource* sound) {
    if (Data::sound()) sound->Play();
}

// A limited sound: the limit is only spent on a sound that can be heard.
void Play(AudioSource* sound, float& last, float interval) {
    if (Data::sound() && Due(last, interval)) sound->Play();
}

void Emit(ParticleSystem* system, Vector3 point, int count) {
    system->transform()->setPosition(point);
    system->Emit(count);
}

void StartAt(ParticleSystem* system, Vector3 point) {
    system->transform()->setPosition(point);
    system->Play();
}
}  // namespace

Effect* Effect::active() { return g_active.get(); }

void Effect::Awake() {
    // The methods below use these pointers without testing them, so a newly added system or source
    // belongs in this list too.
    Check::Wired("Effect", "content/EffectsContent.cpp",
                 {{"cut", cut},
                  {"carve", carve},
                  {"hitFactor", hitFactor},
                  {"blood", blood},
                  {"confetti", confetti},
                  {"powerUp", powerUp},
                  {"factorUp", factorUp},
                  {"ore", ore},
                  {"clickSound", clickSound},
                  {"moneySound", moneySound},
                  {"noMoneySound", noMoneySound},
                  {"cutSound", cutSound},
                  {"chopSound", chopSound},
                  {"smashSound", smashSound},
                  {"pickupSound", pickupSound},
                  {"lastHitSound", lastHitSound},
                  {"failSound", failSound},
                  {"slashSound", slashSound},
                  {"confettiSound", confettiSound},
                  {"carveSound", carveSound},
                  {"upSound", upSound}});
}

void Effect::Sound(void (Effect::*feedback)()) {
    if (Effect* effect = active()) (effect->*feedback)();
}

// One gate serves all pulse types, and the first to come wins: after a light pulse at 1.00, a
// medium one at 1.02 is dropped. The setting is tested first, so the gate is not moved while
// vibration is off.
void Effect::Vibro(HapticType type) {
    if (!Data::vibro()) return;
    if (Due(lastVibro, vibroTime)) Haptics::Play(type);
}

void Effect::Impact(float shakeDegrees, float stopSeconds) {
    // Without a running game only the shake is left out; the hit stop is still requested.
    Game* game = Game::active();
    if (game) game->view->Shake(shakeDegrees);
    Time::HitStop(stopSeconds, 0.1f);
}

void Effect::Click() {
    Vibro(HapticType::LightImpact);
    Play(clickSound);
}

void Effect::Money() {
    Vibro(HapticType::LightImpact);
    Play(moneySound, lastMoney, moneyTime);
}

void Effect::Denied() {
    Vibro(HapticType::LightImpact);
    Play(noMoneySound);
}

void Effect::Cut(Vector3 point) {
    Vibro(HapticType::LightImpact);
    Emit(cut, point, 30);
    Play(cutSound, lastCut, cutTime);
}

// Unlike Cut, its sound is not limited and leaves lastCut untouched.
void Effect::CutMultiplier(Vector3 point, bool plus) {
    Vibro(HapticType::LightImpact);
    Emit(cut, point, 200);
    Play(plus ? cutSound : smashSound);
    Impact(0.8f, 0.05f);
}

void Effect::Carve(Vector3 point, Vector3 forward) {
    Vibro(HapticType::LightImpact);
    // A direction no longer than 0.0001 gives no usable heading, so the system keeps its previous
    // one. Turned before emitting, so the new mark starts with the right heading.
    if (forward.sqrMagnitude() > 1e-8f) carve->transform()->setForward(forward);
    Emit(carve, point, 1);
    Emit(cut, point, 15);
    Play(carveSound, lastCarve, carveTime);
}

void Effect::SwordGrow() {
    Vibro(HapticType::LightImpact);
    Play(pickupSound);
}

void Effect::Shield(Vector3 point) {
    Vibro(HapticType::MediumImpact);
    Emit(cut, point, 50);
    Play(smashSound);
    Impact(1.2f, 0.06f);
}

void Effect::HitFactor(Vector3 point, Quaternion rotation, bool isLastHit) {
    Vibro(HapticType::LightImpact);
    hitFactor->transform()->setPosition(point);
    hitFactor->transform()->setRotation(rotation);
    Game* game = Game::active();
    // With no game or no level this counts as an ordinary hit and emits 50.
    bool bonus = game && game->level && game->level->isBonus;
    hitFactor->Emit(bonus ? 30 : 50);
    if (isLastHit) {
        // Last hits closer together than hitTime share one sound, but each of them still shakes
        // the camera.
        Play(lastHitSound, lastHit, hitTime);
        Impact(1.6f, 0.0f);  // the finish's own slow motion is its stop
    } else
        Play(chopSound);
}

void Effect::Fail(Vector3 point) {
    // The one pulse that is never held back: the runner died.
    if (Data::vibro()) Haptics::Play(HapticType::MediumImpact);
    // The pulse above bypasses Vibro and leaves lastVibro as it was, so it does not hold back the
    // next one.
    Impact(1.2f, 0.0f);
    Emit(blood, point, 60);
    Play(failSound);
}

// Shares both the sound and lastCut with Cut: a cut and a blood splash in the same frame are heard
// once.
void Effect::Blood(Vector3 point) {
    Vibro(HapticType::LightImpact);
    Emit(blood, point, 10);
    Play(cutSound, lastCut, cutTime);
}

void Effect::Confetti(Vector3 point) {
    Vibro(HapticType::LightImpact);
    StartAt(confetti, point);
    Play(confettiSound);
}

void Effect::Slash(float speed) {
    // Maps speeds from 0 to 30 onto pitches from 0.3 to 0.8, clamped beyond both ends. A speed of
    // 15 gives 0.5 * 0.5 + 0.3 = 0.55.
    slashSound->pitch = std::clamp(speed / 30.0f, 0.0f, 1.0f) * 0.5f + 0.3f;
    if (speed > 5.0f) Play(slashSound, lastSlash, slashTime);
}

void Effect::PowerUp(Vector3 point) {
    StartAt(powerUp, point);
    Play(upSound);
}

// Uses the same source as PowerUp, with no limit and no pulse.
void Effect::FactorUp(Vector3 point) {
    StartAt(factorUp, point);
    Play(upSound);
}

void Effect::Ore(Vector3 point) { Emit(ore, point, 30); }
