#include <gtest/gtest.h>

#include <cmath>

#include "RunnerFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/Random.h"
#include "services/Effect.h"

namespace {
// What a run leaves that the game goes on from.
struct Outcome {
    GameState state;
    Store::Values stored;
    Random::State random;
    Vector3 player;
    long long cut;
};

// A level run with the blade swung side to side, as a player cuts what comes.
Outcome PlayLevel(bool drawn) {
    RunnerFixture r;
    if (drawn) r.game.app.AddHook(Application::Phase::Render, [](float) {});
    r.Touch();
    for (int frame = 0; frame < 60 * 12; ++frame) r.Drag(frame % 40 < 20 ? 12.0f : -12.0f);
    r.Release();
    r.Wait(1.0f);
    Effect* effect = Effect::active();
    return {r.game.state(), r.game.store.values(), Random::state(),
            r.player()->transform()->position(), effect ? effect->cut->emittedCount() : -1};
}
}  // namespace

// The pieces of the effects, and the fallen parts, move only while frames are drawn; a drawn run
// and a headless one of the same input end the same.
TEST(DrawnRunTest, ADrawnRunEndsAsTheHeadlessOne) {
    Outcome headless = PlayLevel(false), drawn = PlayLevel(true);
    EXPECT_GT(headless.cut, 0) << "the run cut nothing: it shows nothing";
    EXPECT_EQ(drawn.state, headless.state);
    EXPECT_EQ(drawn.stored, headless.stored);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(drawn.random.s[i], headless.random.s[i]);
    EXPECT_EQ(drawn.player.x, headless.player.x);
    EXPECT_EQ(drawn.player.z, headless.player.z);
    EXPECT_EQ(drawn.cut, headless.cut);
}
