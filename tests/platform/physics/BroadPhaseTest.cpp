// The broad phase: where still colliders are found, what a mover is asked about again, the axes
// pieces are swept along, and overlap queries.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

TEST_F(PhysicsTest, StillCollidersAreFoundWhereTheirParentsAndSizesPutThem) {
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner);
    Body(runner);
    GameObject* holder = NewObject("holder");
    GameObject* gate = Thing("gate", {0, 0, 10}, holder->transform());
    Solid(gate, true);
    GameObject* wall = Thing("wall", {0, 0, -10});
    BoxCollider* wallBox = Solid(wall, true);
    Frames(2);
    EXPECT_TRUE(journal.empty());

    // The gate's parent moves twice between steps; the gate itself is never touched.
    holder->transform()->setPosition({0, 0, 5});
    holder->transform()->setPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"runner<gate", "gate<runner"}));

    // The wall grows until it reaches the runner, its transform unchanged.
    journal.clear();
    wallBox->setSize({1, 1, 19.5f});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"runner<wall", "wall<runner"}));
}

// A solid body that stays put is not asked about triggers again until something near it changes;
// every change in place, within the same grid cell, must still be seen.
TEST_F(PhysicsTest, StillSolidMoverMeetsTriggersThatChangeBesideIt) {
    struct Case {
        const char* name;
        Vector3 at;  // the other collider, 1 m wide; the mover is at the origin
        bool trigger, enabled;
        std::function<void(GameObject*, BoxCollider*)> change;
    };
    const Case cases[] = {
        {"moved",
         {2.5f, 0, 0},
         true,
         true,
         [](GameObject* o, BoxCollider*) {
             o->transform()->setPosition({1.3f, 0.5f, 0.5f});
         }},
        {"grown",
         {1.5f, 0, 0},
         true,
         true,
         [](GameObject*, BoxCollider* c) {
             c->setSize({3.2f, 1, 1});
         }},
        {"enabled",
         {0.5f, 0, 0},
         true,
         false,
         [](GameObject*, BoxCollider* c) { c->setEnabled(true); }},
        {"made a trigger",
         {0.5f, 0, 0},
         false,
         true,
         [](GameObject*, BoxCollider* c) { c->setIsTrigger(true); }},
        {"activated", {0.5f, 0, 0}, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* mover = Thing("mover", {0.5f, 0.5f, 0.5f});
        Solid(mover);
        Body(mover);
        GameObject* other = Thing("other", c.at + Vector3{0.5f, 0.5f, 0.5f});
        BoxCollider* box = Solid(other, c.trigger);
        box->setEnabled(c.enabled);
        if (!c.change) other->SetActive(false);
        Frames(3);
        EXPECT_TRUE(journal.empty());
        if (c.change)
            c.change(other, box);
        else
            other->SetActive(true);
        Frames(2);
        EXPECT_EQ(journal, (std::vector<std::string>{"mover<other", "other<mover"}));
        Scene::current()->DestroyImmediate(mover);
        Scene::current()->DestroyImmediate(other);
    }
}

TEST_F(PhysicsTest, StillTriggerMoverMeetsCollidersThatChangeWithinItsBounds) {
    // A box turned 45 degrees beside the mover's corner: the bounds overlap, the boxes do not,
    // so the pair is tested every step until one side changes.
    struct Case {
        const char* name;
        bool solid, body;  // the other collider
        std::function<void(GameObject* mover, GameObject* other)> change;
    };
    auto nearer = [](GameObject*, GameObject* o) { o->transform()->setPosition({0.8f, 0, 0.8f}); };
    const Case cases[] = {
        {"solid moved", true, false, nearer},
        {"trigger moved", false, false, nearer},
        {"kinematic solid moved", true, true, nearer},
        {"solid grown", true, false,
         [](GameObject*, GameObject* o) {
             o->GetComponent<BoxCollider>()->setSize({2, 1, 2});
         }},
        {"mover moved", true, false,
         [](GameObject* m, GameObject*) {
             m->transform()->setPosition({0.4f, 0, 0.4f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* mover = Thing("mover", {0, 0, 0});
        Solid(mover, true);
        Body(mover);
        GameObject* other = Thing("other", {1.2f, 0, 1.2f});
        other->transform()->setRotation(Quaternion::Euler(0, 45, 0));
        Solid(other, !c.solid);
        if (c.body) Body(other);
        Frames(3);
        EXPECT_TRUE(journal.empty());
        c.change(mover, other);
        Frames(2);
        EXPECT_EQ(journal, (std::vector<std::string>{"mover<other", "other<mover"}));
        Scene::current()->DestroyImmediate(mover);
        Scene::current()->DestroyImmediate(other);
    }
}

// Still kinematic blocks stacked in a tower (the finish's row) are swept along their height,
// those in a row along the road; a piece dropped on any of them lands on it either way.
TEST_F(PhysicsTest, PiecesLandOnKinematicBlocksInATowerAsInARow) {
    struct Layout {
        const char* name;
        Vector3 step;  // from one block to the next
    };
    for (const Layout& layout : {Layout{"tower", {0, 3, 0}}, Layout{"row", {0, 0, 3}}}) {
        SCOPED_TRACE(layout.name);
        std::vector<GameObject*> made;
        for (int i = 0; i < 12; ++i) {
            GameObject* block = NewObject("block");
            block->transform()->setPosition(layout.step * float(i));
            Solid(block);
            Body(block);
            made.push_back(block);
        }
        std::vector<std::pair<Rigidbody*, float>> pieces;  // and the height it lands at
        for (int i : {0, 5, 11}) {
            GameObject* piece = NewObject("piece");
            Vector3 top = layout.step * float(i) + Vector3{0.1f, 0.5f, 0};
            piece->transform()->setPosition(top + Vector3{0, 0.6f, 0});
            Solid(piece)->setSize({0.5f, 0.5f, 0.5f});
            pieces.push_back({Body(piece, false), top.y + 0.25f});
            made.push_back(piece);
        }
        Frames(100);
        for (const auto& [piece, rest] : pieces)
            EXPECT_NEAR(piece->transform()->position().y, rest, 0.03f);
        for (GameObject* g : made) Destroy(g);
        Frames(1);
    }
}

// Moving pieces are matched along the axis on which they lie furthest apart: stacks of them in
// a line across the road, along it or both find each other's tops either way.
TEST_F(PhysicsTest, PiecesRestOnMovingPiecesAlongAnyLine) {
    struct Line {
        const char* name;
        Vector3 step;  // from one stack to the next
    };
    for (const Line& line :
         {Line{"across", {3, 0, 0}}, Line{"along", {0, 0, 3}}, Line{"slanted", {2.5f, 0, -2}}}) {
        SCOPED_TRACE(line.name);
        BoxCollider* ground = Ground();
        std::vector<GameObject*> made{ground->gameObject()};
        std::vector<Transform*> tops;
        for (int i = 0; i < 6; ++i) {
            for (float y : {0.5f, 1.8f}) {
                GameObject* box = NewObject("box");
                box->transform()->setPosition(line.step * float(i - 2) + Vector3{0, y, 0});
                Solid(box);
                Body(box, false);
                made.push_back(box);
                if (y > 1.0f) tops.push_back(box->transform());
            }
        }
        Frames(100);
        for (Transform* top : tops) EXPECT_NEAR(top->position().y, 1.5f, 0.06f);
        for (GameObject* g : made) Destroy(g);
        Frames(1);
    }
}

// Ground kept away from triggers still holds what falls on it and is found by queries, before
// and after it is set to meet triggers again.
TEST_F(PhysicsTest, GroundThatMeetsNoTriggersStillHoldsBodiesAndAnswersQueries) {
    BoxCollider* ground = Ground();
    ground->setMeetsTriggers(false);
    GameObject* box = NewObject("box");
    box->transform()->setPosition({0, 2, 0});
    Solid(box);
    Body(box, false);
    for (bool meets : {false, true}) {
        SCOPED_TRACE(meets);
        ground->setMeetsTriggers(meets);
        box->transform()->setPosition({0, 2, 0});
        Frames(100);
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.06f);
        std::vector<Collider*> found;
        Physics::OverlapBox({5, -0.5f, 5}, {0.1f, 0.1f, 0.1f}, Quaternion::identity(), found);
        EXPECT_EQ(found, std::vector<Collider*>{ground});
    }
}

TEST_F(PhysicsTest, OverlapQueriesFindEnabledCollidersInRegistrationOrder) {
    GameObject* later = Thing("later", {0.5f, 0, 0});
    later->SetActive(false);
    Solid(later);
    Solid(Thing("trigger", {0, 0, 0.5f}), true);
    Solid(Thing("off", {0, 0, 0}))->setEnabled(false);
    Solid(Thing("far", {5, 0, 0}));
    GameObject* moving = Thing("moving", {-0.5f, 0, 0});
    Solid<SphereCollider>(moving);
    Body(moving);
    later->SetActive(true);
    Frames(1);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name);
        return out;
    };
    std::vector<Collider*> found;
    Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity(), found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"trigger", "moving", "later"}));
    found.clear();
    Physics::OverlapSphere({0, 0, 0}, 1, found, false);
    EXPECT_EQ(names(found), (std::vector<std::string>{"moving", "later"}));
}
