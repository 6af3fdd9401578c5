// Contacts between solid bodies: resting, stacking, sleeping, and which bodies meet.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace {
enum class Piece { Box, Mesh, Ball, Capsule };
struct Drop {
    const char* name;
    Piece piece;
    Vector3 euler;     // starting orientation
    float tilt;        // ground slope about z, degrees
    float height;      // of the drop
    float thickness;   // of the ground
    float restHeight;  // of the centre above the ground's surface
    float maxSlide;    // along the surface, from under the drop
};
}  // namespace

TEST(PhysicsResting, DroppedBodiesComeToRestOnSolidColliders) {
    const Drop drops[] = {
        {"box on a box", Piece::Box, {0, 0, 0}, 0, 3, 1, 0.5f, 0.1f},
        {"tilted box lands on a face", Piece::Box, {30, 10, 20}, 0, 3, 1, 0.5f, 1.5f},
        {"box on its corner tips over", Piece::Box, {45, 0, 35}, 0, 1.2f, 1, 0.5f, 1.5f},
        {"box on a thin slab from high up", Piece::Box, {0, 0, 0}, 0, 5, 0.2f, 0.5f, 0.1f},
        {"box set down on a ramp holds", Piece::Box, {0, 0, 20}, 20, 0.55f, 1, 0.5f, 0.1f},
        {"level box dropped on a ramp", Piece::Box, {0, 0, 0}, 20, 2, 1, 0.5f, 3},
        {"mesh bounds on a ramp", Piece::Mesh, {0, 40, 0}, 15, 2, 1, 0.5f, 3},
        {"ball", Piece::Ball, {0, 0, 0}, 0, 2, 1, 0.4f, 0.1f},
        {"capsule on its side", Piece::Capsule, {0, 0, 80}, 0, 2, 1, 0.3f, 1.5f},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.name);
        Application app;
        PhysicsWorld world(app);
        Ground(d.tilt, d.thickness);
        Vector3 up = Quaternion::Euler(0, 0, d.tilt) * Vector3::up();
        GameObject* piece = NewObject("piece");
        piece->transform()->setPosition(up * d.height);
        piece->transform()->setEulerAngles(d.euler);
        if (d.piece == Piece::Mesh) {
            // Bounds off the origin, brought back by the centre offset.
            auto* mesh = Solid<MeshCollider>(piece);
            mesh->setMeshBounds({-0.5f, -0.2f, -0.5f}, {0.5f, 0.8f, 0.5f});
            mesh->setCenter({0, -0.3f, 0});
        } else if (d.piece == Piece::Box) {
            Solid(piece);
        } else if (d.piece == Piece::Ball) {
            Solid<SphereCollider>(piece)->setRadius(0.4f);
        } else {
            auto* capsule = Solid<CapsuleCollider>(piece);
            capsule->setRadius(0.3f);
            capsule->setHeight(1.5f);
        }
        Rigidbody* body = Body(piece, false);
        for (int i = 0; i < 300; ++i) app.Step(1 / 60.0f);

        Collider::Bounds b = piece->GetComponent<Collider>()->bounds();
        Vector3 centre = b.center();
        EXPECT_NEAR(Vector3::Dot(centre, up), d.restHeight, 0.05f);
        Vector3 along = centre - up * Vector3::Dot(centre, up);
        EXPECT_LT(along.magnitude(), d.maxSlide) << "slid or bounced away";
        EXPECT_TRUE(body->IsSleeping());
        if (d.piece == Piece::Box || d.piece == Piece::Mesh) {
            float flat = 0.0f;
            for (Vector3 axis : {piece->transform()->right(), piece->transform()->up(),
                                 piece->transform()->forward()})
                flat = std::max(flat, std::fabs(Vector3::Dot(axis, up)));
            EXPECT_GT(flat, 0.995f) << "rests on an edge or a corner";
        }
    }
}

TEST_F(PhysicsTest, BoxesStackAndSleepingBodiesFallWhenTheirSupportGoes) {
    struct Removal {
        const char* name;
        std::function<void(GameObject*)> remove;
    };
    const Removal removals[] = {
        {"disabled", [](GameObject* g) { g->GetComponent<Collider>()->setEnabled(false); }},
        {"deactivated", [](GameObject* g) { g->SetActive(false); }},
        {"destroyed", [](GameObject* g) { Destroy(g); }},
    };
    for (const auto& r : removals) {
        SCOPED_TRACE(r.name);
        GameObject* ground = Ground()->gameObject();
        GameObject* lower = NewObject("lower");
        lower->transform()->setPosition({0, 0.6f, 0});
        Solid(lower);
        Rigidbody* lowerBody = Body(lower, false);
        GameObject* upper = NewObject("upper");
        upper->transform()->setPosition({0.1f, 2.5f, 0});
        Solid(upper);
        Rigidbody* upperBody = Body(upper, false);
        Frames(150);
        EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);
        EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.06f);
        EXPECT_TRUE(lowerBody->IsSleeping() && upperBody->IsSleeping());

        Handle<GameObject> groundLeft(ground);
        r.remove(ground);
        Frames(40);
        EXPECT_LT(lower->transform()->position().y, -0.5f);
        EXPECT_LT(upper->transform()->position().y, 0.5f);
        Destroy(lower);
        Destroy(upper);
        Destroy(groundLeft.get());
        Frames(1);
    }
}

TEST_F(PhysicsTest, ATallStackSettlesUprightAndSleeps) {
    // Each box rests on the impulse the last step found for it: without carrying that over, the
    // solver's few iterations let a tall stack sag into itself and sway.
    Ground();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 5; ++i) {
        GameObject* box = NewObject("box" + std::to_string(i));
        box->transform()->setPosition({0.02f * static_cast<float>(i), 0.5f + 1.02f * i, 0});
        Solid(box);
        Body(box, false);
        boxes.push_back(box);
    }
    Frames(200);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Vector3 at = boxes[i]->transform()->position();
        EXPECT_NEAR(at.y, 0.5f + static_cast<float>(i), 0.05f);
        EXPECT_NEAR(at.x, 0.02f * static_cast<float>(i), 0.15f);  // it may lean, not fall
        EXPECT_TRUE(boxes[i]->GetComponent<Rigidbody>()->IsSleeping());
    }
}

// A sleeping body keeps what it met only while neither side is built again: a support that
// rises into it, grows or is replaced in the same place in the world's lists pushes it up.
TEST_F(PhysicsTest, SleepingBodiesFollowTheirSupportWhenItChanges) {
    struct Change {
        const char* name;
        std::function<void(BoxCollider*&)> apply;
    };
    const Change changes[] = {
        {"raised",
         [](BoxCollider*& g) {
             g->transform()->setPosition(g->transform()->position() + Vector3{0, 0.2f, 0});
         }},
        {"thicker",
         [](BoxCollider*& g) {
             g->setSize({40, 1.4f, 40});
         }},
        {"replaced",
         [](BoxCollider*& g) {
             g->gameObject()->SetActive(false);  // leaves the world at once, freeing its place
             Destroy(g->gameObject());
             g = Ground();
             g->transform()->setPosition({0, -0.3f, 0});
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        BoxCollider* ground = Ground();
        GameObject* box = NewObject("box");
        box->transform()->setPosition({0, 0.6f, 0});
        Solid(box);
        Rigidbody* body = Body(box, false);
        Frames(100);
        ASSERT_TRUE(body->IsSleeping());
        c.apply(ground);
        Frames(100);
        EXPECT_NEAR(box->transform()->position().y, 0.7f, 0.05f);  // on the top at 0.2
        EXPECT_TRUE(body->IsSleeping());
        Destroy(box);
        Destroy(ground->gameObject());
        Frames(1);
    }
}

// Debris lands on the ground, on kinematic blocks and on other debris, but passes through any
// other moving body, either way round, and leaves it where it was.
TEST_F(PhysicsTest, DebrisMeetsNoMovingBodyButDebris) {
    enum class Kind { Body, Debris, Kinematic };
    struct Case {
        const char* name;
        Kind lower, upper;
        float upperY;  // where the falling box comes to rest
    };
    const Case cases[] = {
        {"debris on a body", Kind::Body, Kind::Debris, 0.5f},
        {"a body on debris", Kind::Debris, Kind::Body, 0.5f},
        {"debris on debris", Kind::Debris, Kind::Debris, 1.5f},
        {"a body on a body", Kind::Body, Kind::Body, 1.5f},
        {"debris on a kinematic block", Kind::Kinematic, Kind::Debris, 1.5f},
    };
    BoxCollider* ground = Ground();
    float x = -16.0f;
    std::vector<std::pair<Transform*, Transform*>> made;
    for (const Case& c : cases) {
        std::pair<Transform*, Transform*> pair;
        for (auto [kind, y, end] :
             {std::tuple{c.lower, 0.5f, &pair.first}, std::tuple{c.upper, 2.0f, &pair.second}}) {
            GameObject* box = NewObject("box");
            box->transform()->setPosition({x, y, 0});
            Solid(box);
            Body(box, kind == Kind::Kinematic)->debris = kind == Kind::Debris;
            *end = box->transform();
        }
        made.push_back(pair);
        x += 8.0f;
    }
    Frames(100);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(made[i].first->position().y, 0.5f, 0.06f);
        EXPECT_NEAR(made[i].second->position().y, cases[i].upperY, 0.06f);
        EXPECT_NEAR(made[i].first->position().x, -16.0f + 8.0f * float(i), 0.05f);
    }
    Destroy(ground->gameObject());
}

TEST_F(PhysicsTest, PiecesThatStartOverlappingFallTogetherWithoutPushingApart) {
    Ground();
    // Two parts that overlap by half their width, kinematic until they are let go together, as
    // the parts of a ragdoll at a joint.
    Rigidbody* parts[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* part = NewObject(i ? "right" : "left");
        part->transform()->setPosition({i * 0.25f, 1.5f, 0});
        Solid(part)->setSize({0.5f, 1, 1});
        parts[i] = Body(part);
    }
    Frames(3);
    for (Rigidbody* p : parts) p->setIsKinematic(false);
    Frames(120);
    float gap = parts[1]->transform()->position().x - parts[0]->transform()->position().x;
    EXPECT_NEAR(gap, 0.25f, 0.05f);
    EXPECT_NEAR(parts[0]->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(parts[1]->transform()->position().y, 0.5f, 0.05f);

    // Once apart they collide like any other pair: the left one, thrown right, stops at the
    // other.
    parts[0]->transform()->setPosition({-1.5f, 0.5f, 0});
    parts[0]->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Frames(120);
    gap = parts[1]->transform()->position().x - parts[0]->transform()->position().x;
    EXPECT_GT(gap, 0.48f);
}
