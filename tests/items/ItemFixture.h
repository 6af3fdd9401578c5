#pragma once
#include <map>
#include <string>

#include "content/Spawn.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/RunnerFixture.h"
#include "services/Effect.h"

// The real scene at the menu of level 0, with items made by their spawn entries (the models,
// colliders and materials the levels use) wherever a test puts them.
class ItemFixture : public RunnerFixture {
public:
    explicit ItemFixture(const GameFixture::Options& options = {}) : RunnerFixture(options) {}

    // An item at a world position and yaw, with authored values ("add=1", "type=gate").
    template <typename T>
    T* Make(const std::string& name, Vector3 position, float yaw = 0.0f,
            std::map<std::string, std::string> values = {}) {
        SpawnParams params;
        params.position = position;
        params.yaw = yaw;
        params.values = std::move(values);
        GameObject* object = nullptr;
        {
            WakeScope wake;
            object = Spawn::Make(name, nullptr, params);
        }
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Straight into the run, whatever the menu is showing.
    void Run() {
        game->Run();
        Frame();
    }

    // Far off the road, where nothing touches it.
    Vector3 Aside() const { return {40.0f, 0.0f, 0.0f}; }

    // Brings the sword to `power` quietly.
    void SetPower(int power) { sword()->Growth(power - sword()->power, false); }

    long long CutParticles() {
        Effect* effect = Effect::active();
        return effect && effect->cut ? effect->cut->emittedCount() : -1;
    }
};
