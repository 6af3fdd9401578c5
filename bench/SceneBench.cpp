/*
 * Measures frames, physics steps and cached transform reads on a synthetic level. Build fills the
 * scene, and its busy flag adds spinning items and thrown bodies. The frame and physics benchmarks
 * run kLap steps untimed, note the running contact total, count allocations over the timed loop
 * and hand the differences to Report. Each benchmark creates its Application before it calls
 * Build.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "platform/app/Application.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

// A level as the runner sees it: 40 road pieces of 50 objects each (piece, rows, items, models,
// decoration; up to five levels deep), 400 static colliders, and a runner and its sword, two
// kinematic triggers that sweep the road and hit the items.
namespace {
constexpr int kPieces = 40;
constexpr float kPieceLength = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;
// Frames the runner needs for the whole road: 400 units at 8 units a second is 50 seconds, about
// 3000 frames.
constexpr int kLap = static_cast<int>(kPieces * kPieceLength / 8.0f / kFrame);

class Item : public Behaviour {
public:
    int hits = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++hits; }
};

class Spinner : public Behaviour {
protected:
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime, 0}); }
};

class Runner : public Behaviour {
public:
    Transform* sword = nullptr;

protected:
    void Update() override {
        z_ += 8.0f * Time::deltaTime;
        // Starting over at the road's end makes the triggers meet the same items again, so the
        // load goes on however many iterations are timed.
        if (z_ > kPieces * kPieceLength) z_ = 0.0f;
        // The sway of 1.5 to either side stays on the road, which reaches 3 from its centre line;
        // the sword's 70 degree swing reaches further out.
        transform()->setPosition({1.5f * std::sin(Time::time * 1.3f), 0.9f, z_});
        sword->setLocalEulerAngles({0, 70.0f * std::sin(Time::time * 3.0f), 0});
    }

private:
    float z_ = 0.0f;
};

// Pieces thrown up again and again: a few dynamic bodies that fly, land and settle.
class Juggler : public Behaviour {
public:
    std::vector<Rigidbody*> pieces;

protected:
    void Update() override {
        timer_ += Time::deltaTime;
        // The timer restarts from zero and not from the remainder, so throws are at least two
        // seconds apart, and the first comes two seconds after the start.
        if (timer_ < 2.0f) return;
        timer_ = 0.0f;
        for (Rigidbody* b : pieces) {
            b->AddForce({0, 6, 0}, ForceMode::VelocityChange);
            b->AddTorque({1, 3, 0.5f}, ForceMode::VelocityChange);
        }
    }

private:
    float timer_ = 0.0f;
};

struct Level {
    std::vector<Transform*> deep;  // the item models, four levels down
    Transform* runner = nullptr;
};

// Makes 40 pieces of 50 objects, 2000 in all: each has itself, 4 rows, 16 items, 16 models, 6
// decors, 6 leaves and a marker. With the road's own box and 9 item colliders, a piece has 10
// colliders, which gives the 400 static ones.
Level Build(bool busy) {
    Level level;
    for (int p = 0; p < kPieces; ++p) {
        GameObject* piece = NewObject("piece");
        piece->transform()->setPosition({0, 0, p * kPieceLength});
        auto* road = piece->AddComponent<BoxCollider>();
        road->setSize({6, 0.2f, kPieceLength});
        // Centred half a length ahead, the box runs from this piece's origin to the next one's
        // without a gap; lowered by half its thickness, it has its top at y 0.
        road->setCenter({0, -0.1f, kPieceLength * 0.5f});
        for (int r = 0; r < 4; ++r) {
            GameObject* row = NewObject("row", piece->transform());
            // Rows at 1.25, 3.75, 6.25 and 8.75 keep the 2.5 spacing across the joint, as the next
            // piece's first row is at 11.25.
            row->transform()->setLocalPosition({0, 0, 1.25f + r * 2.5f});
            for (int i = 0; i < 4; ++i) {
                GameObject* item = NewObject("item", row->transform());
                item->transform()->setLocalPosition({-2.25f + i * 1.5f, 0.5f, 0});
                // Added before the collider test below, so all 16 items of a piece have a model
                // and deep ends up with 640 entries.
                level.deep.push_back(NewObject("model", item->transform())->transform());
                int n = r * 4 + i;
                if (n >= 9) continue;  // 9 items with colliders per piece
                Collider* c;
                // The remainder spreads the shapes evenly over the nine: boxes for 0, 3 and 6,
                // meshes for 1, 4 and 7, spheres for 2, 5 and 8.
                if (n % 3 == 0) {
                    c = item->AddComponent<BoxCollider>();
                } else if (n % 3 == 1) {
                    auto* mesh = item->AddComponent<MeshCollider>();
                    mesh->setMeshBounds(mesh->meshMin(), {0.5f, 1.0f, 0.5f});
                    c = mesh;
                } else {
                    c = item->AddComponent<SphereCollider>();
                }
                c->setIsTrigger(true);
                item->AddComponent<Item>();
                // Number 4 is the first item of the second row, and 4 % 3 is 1, so the spinner
                // turns a mesh collider.
                if (busy && n == 4) item->AddComponent<Spinner>();
            }
        }
        for (int d = 0; d < 6; ++d) {
            GameObject* decor = NewObject("decor", piece->transform());
            // Odd ones stand on the right and even ones on the left, at 3.5 and so just off the
            // road.
            decor->transform()->setLocalPosition({d % 2 ? 3.5f : -3.5f, 0, d * 1.5f});
            NewObject("leaf", decor->transform());
        }
        NewObject("marker", piece->transform());
    }
    GameObject* runner = NewObject("runner");
    runner->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->setIsTrigger(true);
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    GameObject* sword = NewObject("sword", runner->transform());
    sword->transform()->setLocalPosition({0, 0, 0.5f});
    sword->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* blade = sword->AddComponent<BoxCollider>();
    blade->setIsTrigger(true);
    blade->setSize({0.2f, 0.2f, 1.6f});
    // Pushing the centre forward by half the length puts the blade's near end at the sword's
    // origin, so it swings about that end and not about its middle.
    blade->setCenter({0, 0, 0.8f});
    // The runner is inactive while its behaviour is added, so the sword pointer is set before the
    // object becomes active. Runner::Update uses that pointer without a check.
    runner->SetActive(false);
    runner->AddComponent<Runner>()->sword = sword->transform();
    runner->SetActive(true);
    level.runner = runner->transform();

    if (busy) {
        GameObject* juggler = NewObject("juggler");
        auto* j = juggler->AddComponent<Juggler>();
        for (int i = 0; i < 10; ++i) {
            GameObject* half = NewObject("half");
            // Two rows of five: i % 5 spreads x from -2 to 2 and the integer division i / 5 picks
            // z 20 or 23. For i = 7 that is x 0, z 23.
            half->transform()->setPosition({-2.0f + (i % 5), 1.0f, 20.0f + 3.0f * (i / 5)});
            half->AddComponent<BoxCollider>()->setSize({0.5f, 0.4f, 0.8f});
            j->pieces.push_back(half->AddComponent<Rigidbody>());
        }
    }
    return level;
}

// Takes totals over the timed loop and divides them by the iterations, so it must be called after
// the loop has ended.
void Report(benchmark::State& state, PhysicsWorld& world, Application& app, size_t made,
            long long contacts) {
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
    state.counters["contacts_per_frame"] = static_cast<double>(contacts) / frames;
    state.counters["objects"] = static_cast<double>(app.scene().objectCount());
    state.counters["colliders"] = world.colliderCount();
}

// Application::Step of the whole scene, after a lap of warm-up so that every container has
// reached its size.
void SceneFrame(benchmark::State& state, bool busy) {
    Application app;
    PhysicsWorld world(app);
    Build(busy);
    for (int i = 0; i < kLap; ++i) app.Step(kFrame);
    // contactsBegun is a running total, so its value after the warm-up is subtracted later to
    // leave only the timed contacts.
    long long contacts = world.contactsBegun();
    AllocCounter::Start();
    for (auto _ : state) app.Step(kFrame);
    size_t made = AllocCounter::Stop();
    Report(state, world, app, made, world.contactsBegun() - contacts);
}

void BM_SceneFrame(benchmark::State& state) { SceneFrame(state, false); }
BENCHMARK(BM_SceneFrame);

// The same with a spinning item on every piece (static colliders that move) and ten dynamic
// pieces that are thrown up every two seconds.
void BM_SceneFrameBusy(benchmark::State& state) { SceneFrame(state, true); }
BENCHMARK(BM_SceneFrameBusy);

// One physics step alone, with the runner moved by hand.
void BM_PhysicsStep(benchmark::State& state) {
    Application app;
    PhysicsWorld world(app);
    Transform* runner = Build(false).runner;
    float z = 0.0f;
    auto step = [&] {
        // The test comes before the advance, so z passes the end by one step before it returns to
        // 0. At 0.16 a step the 400 units take about 2500 steps, so the warm-up covers a full lap.
        z = z > kPieces * kPieceLength ? 0.0f : z + 0.16f;
        runner->setPosition({0, 0.9f, z});
        world.Step(Time::fixedDeltaTime);
    };
    for (int i = 0; i < kLap; ++i) step();
    long long contacts = world.contactsBegun();
    AllocCounter::Start();
    for (auto _ : state) step();
    size_t made = AllocCounter::Stop();
    Report(state, world, app, made, world.contactsBegun() - contacts);
}
BENCHMARK(BM_PhysicsStep);

// World positions of the deepest objects, read again without changes: served from the cache.
void BM_CachedWorldPosition(benchmark::State& state) {
    Application app;
    Level level = Build(false);
    for (auto _ : state)
        for (Transform* t : level.deep) benchmark::DoNotOptimize(t->position());
    // kIsRate divides the number of reads by the elapsed seconds and kInvert turns that over, so
    // the value is in seconds per read; the console shows it with an n suffix when it is in
    // nanoseconds.
    state.counters["ns_per_read"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(level.deep.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CachedWorldPosition);
}  // namespace
