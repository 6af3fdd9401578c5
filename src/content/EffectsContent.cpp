#include "content/EffectsContent.h"

#include <iterator>
#include <string>

#include "content/EffectSounds.h"
#include "content/MusicLoops.h"
#include "content/SceneContext.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/Effect.h"
#include "services/Music.h"
#include "services/ParticleTimer.h"

namespace {
struct ParticleLook {
    ParticleSystem::Look look;
    Color color;
    float startSpeed, lifetime, size, gravity, spread;
    float rate = 0.0f;      // per second while playing; 0: bursts only
    float playTime = 0.0f;  // how long a Play lasts
};

ParticleSystem* AddSystem(Transform* parent, const std::string& name, const ParticleLook& l) {
    GameObject* object = NewObject(name, parent);
    auto* system = object->AddComponent<ParticleSystem>();
    system->look = l.look;
    system->color = l.color;
    system->startSpeed = l.startSpeed;
    system->lifetime = l.lifetime;
    system->size = l.size;
    system->gravity = l.gravity;
    system->spread = l.spread;
    if (l.rate > 0.0f) {
        system->loop = true;
        system->rate = l.rate;
        object->AddComponent<ParticleTimer>()->duration = l.playTime;
    }
    return system;
}

AudioSource* AddSound(Transform* parent, EffectSound sound, float volume) {
    const AudioClipRef& clip = EffectClip(sound);
    auto* source = NewObject(clip->name + "Sound", parent)->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    return source;
}

using L = ParticleSystem::Look;

struct SystemRow {
    const char* name;
    ParticleSystem* Effect::*field;
    ParticleLook look;
};

constexpr SystemRow kSystems[] = {
    // Chips of a cut block: pale wood that tumbles and settles on the road.
    {"cut", &Effect::cut, {L::Debris, Color::Hex(0xE3B072), 6, 0.9f, 0.14f, 1, 70}},
    // One long curl peeled off by a carve, thrown along the blade's way.
    {"carve", &Effect::carve, {L::Shavings, Color::Hex(0xF3DDB0), 2.5f, 1.4f, 0.5f, 0.6f, 20}},
    // Hot sparks off a score-factor block.
    {"hitFactor", &Effect::hitFactor, {L::Spark, Color::Hex(0xFFC23A), 8, 0.5f, 0.1f, 0.5f, 55}},
    {"blood", &Effect::blood, {L::Blood, Color::Hex(0xB3121B), 5, 1.2f, 0.12f, 1, 60}},
    // Paper that flutters down for a while after the level is won.
    {"confetti",
     &Effect::confetti,
     {L::Confetti, Color::white(), 9, 2.5f, 0.12f, 0.3f, 35, 160, 0.8f}},
    // Rising glints: negative gravity lifts them away from the character.
    {"powerUp",
     &Effect::powerUp,
     {L::PowerUp, Color::Hex(0x3FD8FF), 3, 0.9f, 0.12f, -0.4f, 30, 70, 0.6f}},
    {"factorUp",
     &Effect::factorUp,
     {L::FactorUp, Color::Hex(0xFFB020), 3, 0.9f, 0.12f, -0.4f, 30, 70, 0.6f}},
    {"ore", &Effect::ore, {L::Ore, Color::Hex(0x8C8076), 6, 1.4f, 0.16f, 1, 55}},
};

struct SoundRow {
    AudioSource* Effect::*field;
    float volume;
};

// In the order of EffectSound.
constexpr SoundRow kSounds[] = {
    {&Effect::clickSound, 0.6f},  {&Effect::moneySound, 0.6f},    {&Effect::noMoneySound, 0.7f},
    {&Effect::cutSound, 0.8f},    {&Effect::chopSound, 0.8f},     {&Effect::smashSound, 0.9f},
    {&Effect::pickupSound, 0.7f}, {&Effect::lastHitSound, 1.0f},  {&Effect::failSound, 1.0f},
    {&Effect::slashSound, 0.6f},  {&Effect::confettiSound, 0.8f}, {&Effect::carveSound, 0.7f},
    {&Effect::upSound, 0.7f},
};
static_assert(std::size(kSounds) == static_cast<size_t>(EffectSound::Count));
}  // namespace

Effect* BuildEffects(SceneContext& context) {
    GameObject* object = NewObject("Effect");
    Transform* root = object->transform();
    auto* effect = object->AddComponent<Effect>();
    for (const SystemRow& row : kSystems) effect->*row.field = AddSystem(root, row.name, row.look);
    for (size_t i = 0; i < std::size(kSounds); ++i)
        effect->*kSounds[i].field = AddSound(root, static_cast<EffectSound>(i), kSounds[i].volume);
    auto* music = NewObject("Music", root)->AddComponent<Music>();
    music->menu = MusicClip(MusicMood::Menu);
    music->run = MusicClip(MusicMood::Run);
    // The clips are made one a frame once something can play them (nothing headless; on the web
    // not before the first frame), so the game starts without waiting for the synthesiser. The
    // effects come first: the music waits for its clip and is silent until then.
    context.app.AddHook(Application::Phase::EndOfFrame, [done = false](float) mutable {
        if (!done && AudioOutput::current()) done = !MakeNextEffectClip() && !MakeNextMusicClip();
    });
    return effect;
}
