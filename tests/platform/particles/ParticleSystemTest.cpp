#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A scene whose frames are drawn (or not), with one system that pieces leave upwards.
struct ParticleFixture {
    Application app;
    ParticleSystem* system = nullptr;

    explicit ParticleFixture(bool drawn = true,
                             ParticleSystem::Look look = ParticleSystem::Look::Spark) {
        if (drawn) app.AddHook(Application::Phase::Render, [](float) {});
        system = app.scene().Create("fx")->AddComponent<ParticleSystem>();
        system->look = look;
        system->lifetime = 1.0f;
        app.Step(kFrame);  // started
    }
    size_t pieces() const { return system->pieces().pieces().size(); }
    void Run(float seconds) { app.Run(seconds, kFrame); }
};

bool SameRandom(const Random::State& a, const Random::State& b) {
    for (int i = 0; i < 4; ++i)
        if (a.s[i] != b.s[i]) return false;
    return true;
}
}  // namespace

// Drawn frames move the pieces in the update and age them out; headless only the count is kept.
// Neither touches the game's random numbers.
TEST(ParticleSystem, PiecesLiveTheirLifetimeWhenDrawnAndNotAtAllHeadless) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        ParticleFixture f(drawn);
        Random::InitState(7);
        Random::State before = Random::state();
        f.system->Emit(30);
        f.system->Emit(0);
        EXPECT_EQ(f.system->emittedCount(), 30);
        EXPECT_EQ(f.pieces(), 0u) << "emitting moves nothing";
        f.app.Step(kFrame);
        EXPECT_EQ(f.pieces(), drawn ? 30u : 0u);
        if (drawn) {
            Vector3 start = f.system->pieces().pieces()[0].position;
            f.app.Step(kFrame);
            EXPECT_GT(f.system->pieces().pieces()[0].position.y, start.y) << "flying up the cone";
        }
        f.Run(1.1f);
        EXPECT_EQ(f.pieces(), 0u) << "gone after their lifetime";
        EXPECT_TRUE(SameRandom(Random::state(), before));
    }
}

TEST(ParticleSystem, ALoopEmitsItsRateWhilePlayingAndABurstIsBounded) {
    ParticleFixture f;
    f.system->loop = true;
    f.system->rate = 45;  // three pieces every four frames
    f.system->lifetime = 10.0f;
    f.system->Play();
    f.Run(1.0f);
    EXPECT_NEAR(static_cast<double>(f.pieces()), 45.0, 1.0);
    f.system->Stop();
    f.Run(0.5f);
    EXPECT_NEAR(static_cast<double>(f.pieces()), 45.0, 1.0);

    f.system->Emit(100000);
    f.app.Step(kFrame);
    EXPECT_EQ(f.pieces(), ParticlePieces::kMaxPieces);
}

TEST(ParticleSystem, AHiddenSystemDropsItsPiecesAndWhatItEmits) {
    ParticleFixture f;
    f.system->Emit(20);
    f.app.Step(kFrame);
    ASSERT_EQ(f.pieces(), 20u);
    f.system->gameObject()->SetActive(false);
    EXPECT_EQ(f.pieces(), 0u);
    f.system->Emit(20);
    f.app.Step(kFrame);
    f.system->gameObject()->SetActive(true);
    f.app.Step(kFrame);
    EXPECT_EQ(f.pieces(), 0u) << "emitted while hidden";
}

// Debris lands on the top of an opaque mesh under the burst; a shadow caster or a see-through
// mesh is no ground, and neither is one above the burst.
TEST(ParticleSystem, DebrisLandsOnTheOpaqueMeshBelow) {
    struct Case {
        const char* name;
        float top;  // of a 1 m thick slab under the burst
        bool castShadow, seeThrough, lands;
    };
    const Case cases[] = {
        {"a floor", -1.0f, false, false, true},
        {"a shadow caster", -1.0f, true, false, false},
        {"see-through", -1.0f, false, true, false},
        {"a roof", 0.5f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleFixture f(true, ParticleSystem::Look::Debris);
        GameObject* slab = f.app.scene().Create("slab");
        slab->transform()->setPosition({0, c.top - 0.5f, 0});
        slab->transform()->setLocalScale({20, 1, 20});
        auto* mesh = slab->AddComponent<MeshRenderer>();
        mesh->castShadow = c.castShadow;
        if (c.seeThrough) mesh->SetColor(Color(1, 1, 1, 0.5f));
        f.system->lifetime = 3.0f;
        f.system->Emit(40);
        f.Run(1.0f);
        float lowest = 1e9f;
        for (const auto& piece : f.system->pieces().pieces())
            lowest = std::min(lowest, piece.position.y);
        ASSERT_GT(f.pieces(), 0u);
        if (c.lands)
            EXPECT_GE(lowest, c.top);
        else
            EXPECT_LT(lowest, -1.0f);
    }
}

// Two effects bursting in one frame fly their own ways, not as one copied shape.
TEST(ParticleSystem, TwoSystemsBurstingTogetherScatterDifferently) {
    ParticleFixture f;
    ParticleSystem* other = f.app.scene().Create("fx2")->AddComponent<ParticleSystem>();
    other->look = f.system->look;
    other->lifetime = f.system->lifetime;
    f.app.Step(kFrame);
    f.system->Emit(8);
    other->Emit(8);
    f.app.Step(kFrame);
    const auto& a = f.system->pieces().pieces();
    const auto& b = other->pieces().pieces();
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), 8u);
    int alike = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].velocity.x == b[i].velocity.x && a[i].velocity.z == b[i].velocity.z) ++alike;
    EXPECT_EQ(alike, 0);
}
