#include "items/FallAway.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "runner/FinishFixture.h"

namespace {
// A piece cut at `from`, watched as a cut's piece is, then found at `at` moving at `velocity`.
GameObject* Piece(Vector3 from, Vector3 at, Vector3 velocity) {
    GameObject* piece = NewObject("piece");
    piece->transform()->setPosition(from);
    piece->AddComponent<BoxCollider>();
    auto* body = piece->AddComponent<Rigidbody>();
    FallAway::Watch(body);
    piece->transform()->setPosition(at);
    body->velocity = velocity;
    return piece;
}
}  // namespace

// Only a piece that is deep under the road, still falling and out of the camera's view is put
// away; one the camera shows, one that may still land, and one on its way up all stay.
TEST(FallAwayTest, PutsAwayOnlyAFallingPieceDeepUnderTheRoadAndOutOfView) {
    FinishFixture f;
    f.game.app.AddHook(Application::Phase::Render, [](float) {});  // frames are drawn
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Transform* eye = camera->transform();
    const Vector3 forward = eye->forward();
    ASSERT_LT(forward.y, -0.1f);  // the run camera looks down at the road
    const Vector3 from = f.player()->transform()->position();
    const float road = FallAway::LowestRoad(from);
    ASSERT_LE(road, from.y);
    const float deep = road - FallAway::depth - 3.0f;
    const float shallow = road - FallAway::depth + 1.0f;
    // Ahead along the view, where it reaches `deep`; far off to the side at any height.
    const Vector3 inView = eye->position() + forward * ((eye->position().y - deep) / -forward.y);
    auto aside = [&](float y) {
        Vector3 p = eye->position() + eye->right() * 80.0f;
        p.y = y;
        return p;
    };
    struct Case {
        const char* name;
        Vector3 at, velocity;
        bool putAway;
    };
    const Case cases[] = {
        {"deep, falling, out of view", aside(deep), {0, -5, 0}, true},
        {"deep, falling, in view", inView, {0, -5, 0}, false},
        {"not deep enough", aside(shallow), {0, -5, 0}, false},
        {"deep but rising", aside(deep), {0, 8, 0}, false},
        {"deep, at rest", aside(deep), {0, 0, 0}, false},
    };
    std::vector<GameObject*> pieces;
    for (const Case& c : cases) {
        GameObject* piece = Piece(from, c.at, c.velocity);
        if (c.velocity == Vector3{}) piece->GetComponent<Rigidbody>()->useGravity = false;
        pieces.push_back(piece);
    }
    const int bodies = PhysicsWorld::current()->bodyCount();
    f.Frame();
    int putAway = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(!pieces[i]->activeSelf(), cases[i].putAway) << cases[i].name;
        putAway += cases[i].putAway;
    }
    // A piece put away is no longer simulated.
    EXPECT_EQ(PhysicsWorld::current()->bodyCount(), bodies - putAway);
}

// Only the road within reach counts: a lower stretch further on does not keep a piece that has
// fallen off a high one, and a piece that began below the road is measured from where it began.
TEST(FallAwayTest, TheFloorIsTheLowestRoadWithinReach) {
    FinishFixture f;
    // Level for 40 units, then 20 units lower from 80 on.
    auto path = std::make_shared<Path>();
    for (int i = 0; i <= 120; ++i)
        path->push_back({0.0f, i < 40 ? 0.0f : i < 80 ? -0.5f * float(i - 40) : -20.0f, float(i)});
    f.level()->path = path;
    struct Case {
        Vector3 around;
        float floor;
    } const cases[] = {
        {{0, 1, 0}, 0.0f},    // the lower stretch is out of reach
        {{0, 1, 25}, -7.5f},  // the slope down is within reach
        {{20, 1, 100}, -20.0f},
        {{0, -30, 10}, -30.0f},  // began below the road
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FallAway::LowestRoad(c.around), c.floor)
            << c.around.x << " " << c.around.y << " " << c.around.z;
}

// A piece the runner may collect (on a level that ends in a build, even one cut while the
// runner lies fallen: a revive may pick it up) stays an ordinary body; any other becomes
// debris, and where no frame is drawn it is put away at once.
TEST(FallAwayTest, WatchedPiecesAreDebrisUnlessCollectedAndGoAtOnceHeadless) {
    struct Case {
        int level;
        bool drawn, fallen, active, debris;
    };
    const Case cases[] = {
        {0, true, false, true, true},   {0, false, false, false, true},
        {0, false, true, false, true},  {3, true, false, true, false},
        {3, false, false, true, false}, {3, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 4 + c.drawn * 2 + c.fallen);
        FinishFixture f({{"Level", c.level}});
        if (c.drawn) f.game.app.AddHook(Application::Phase::Render, [](float) {});
        if (c.fallen) f.game->state = GameState::Fail;
        Vector3 at = f.player()->transform()->position();
        GameObject* piece = Piece(at, at, {0, 1, 0});
        EXPECT_EQ(piece->activeSelf(), c.active);
        EXPECT_EQ(piece->GetComponent<Rigidbody>()->debris, c.debris);
    }
}
