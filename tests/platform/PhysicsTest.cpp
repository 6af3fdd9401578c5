/*
 * Steps an Application and its PhysicsWorld frame by frame and checks trigger contacts, resting
 * bodies, forces, timing and overlap queries. Objects made by Thing write each contact they are
 * told of into one shared journal, so a test can compare who heard of whom and in what order;
 * contact between solids is judged by where the bodies end up. Tests on the fixture share its
 * world across their cases and destroy their objects after each, since leftovers would meet the
 * next case. The plain tests build their own Application first and then the world on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {
// Shared by the whole file: the fixture clears it before each test, while loops over cases and
// plain tests that read it clear it themselves.
std::vector<std::string> journal;

class ContactLog : public Behaviour {
protected:
    // The listener comes first: "runner<block" means the runner was told of the block. The second
    // name is that of the other collider's own object, even when a body further up moves it.
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(gameObject()->name + "<" + other.gameObject()->name);
    }
};

// The position is in world space, also under a parent: a child given the same position as its
// parent starts on top of it.
GameObject* Thing(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* o = NewObject(name, parent);
    o->transform()->setPosition(position);
    o->AddComponent<ContactLog>();
    return o;
}

// Without a type argument this adds a box, which measures 1 x 1 x 1 until it is resized; the
// overlap distances in the tests count on that.
template <typename T = BoxCollider>
T* Solid(GameObject* o, bool trigger = false) {
    auto* c = o->AddComponent<T>();
    c->setIsTrigger(trigger);
    return c;
}

// Kinematic unless told otherwise: such a body goes where its transform is put and ignores gravity
// and pushes. Tests of falling pass false.
Rigidbody* Body(GameObject* o, bool kinematic = true) {
    auto* b = o->AddComponent<Rigidbody>();
    b->setIsKinematic(kinematic);
    return b;
}

// A large static slab whose top face passes through the origin, tilted about z.
BoxCollider* Ground(float tiltDegrees = 0.0f, float thickness = 1.0f) {
    GameObject* o = NewObject("ground");
    Quaternion tilt = Quaternion::Euler(0, 0, tiltDegrees);
    o->transform()->setRotation(tilt);
    // The centre goes half the thickness down along the slab's own tilted normal, which keeps the
    // top face on the origin at any slope. A level slab 1 thick has its centre at y = -0.5.
    o->transform()->setPosition(tilt * Vector3{0, -thickness * 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize({40, thickness, 40});
    return box;
}

// Gravity is static and so shared by all worlds; putting it back when the scope ends keeps a
// weightless test from changing the ones after it.
struct GravityScope {
    // Initialised before the constructor's body runs, so it holds the gravity from before the
    // change.
    Vector3 saved = PhysicsWorld::gravity;
    explicit GravityScope(Vector3 g) { PhysicsWorld::gravity = g; }
    ~GravityScope() { PhysicsWorld::gravity = saved; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // The default frame is as long as one physics step of 0.02 s, so Frames(1) makes one step. The
    // force test relies on this: 100 for 0.02 s on mass 2 gives a speed of 1.
    void Frames(int n, float frame = 0.02f) {
        for (int i = 0; i < n; ++i) app.Step(frame);
    }
    Application app;
    // Declared after the Application it refers to, so it is built second and destroyed first.
    PhysicsWorld world{app};
};
}  // namespace

TEST_F(PhysicsTest, TriggerBeginsOncePerOverlapAndAgainAfterSeparating) {
    Solid(Thing("block", {0, 0, 5}), true);
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner);
    Body(runner);
    Frames(2);
    EXPECT_TRUE(journal.empty());

    // The block covers z 4.5 to 5.5 and the runner now 4 to 5, so they overlap by half a unit.
    runner->transform()->setPosition({0, 0, 4.5f});
    Frames(10);  // staying inside is one contact
    const std::vector<std::string> once = {"block<runner", "runner<block"};
    EXPECT_EQ(journal, once);

    runner->transform()->setPosition({0, 0, 20});
    Frames(2);
    // Separating writes nothing, as the log listens for beginnings alone.
    EXPECT_EQ(journal.size(), 2u);
    runner->transform()->setPosition({0, 0, 5.5f});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"block<runner", "runner<block", "block<runner",
                                                 "runner<block"}));
}

TEST_F(PhysicsTest, BodyOnAnAncestorAlsoHearsItsCollidersContacts) {
    Solid(Thing("item", {0, 0, 0}));
    GameObject* runner = Thing("runner", {0, 0, -5});
    Body(runner);
    GameObject* blade = Thing("blade", {0, 0, -5}, runner->transform());
    Solid(blade, true);
    Frames(1);
    runner->transform()->setPosition({0, 0, 0});
    Frames(1);
    // The two colliders' objects hear of each other first. Then the runner, which has no collider
    // of its own, hears of the item because its body moves the blade; the item has no body, so
    // nobody else is told on its side.
    EXPECT_EQ(journal, (std::vector<std::string>{"item<blade", "blade<item", "runner<item"}));
}

// A collider belongs to the nearest body above it, as bodies come and go around it.
TEST_F(PhysicsTest, CollidersTakeTheNearestBodyAsBodiesComeAndGo) {
    Solid(Thing("item", {0, 0, 0}));
    GameObject* top = Thing("top", {0, 0, -5});
    GameObject* middle = Thing("middle", {0, 0, -5}, top->transform());
    Solid(Thing("blade", {0, 0, -5}, middle->transform()), true);
    Frames(1);
    // Both bodies stand above the blade, and the middle one is nearer, so it takes the blade's
    // contacts until it is destroyed.
    Rigidbody* bodies[] = {Body(top), Body(middle)};
    // The first frame runs with everything back at -5, which ends the previous sweep's contact;
    // without it the next pass over the item would be the same contact going on.
    auto sweep = [&] {
        Frames(1);
        top->transform()->setPosition({0, 0, 0});
        Frames(1);
        top->transform()->setPosition({0, 0, -5});
    };
    sweep();
    Scene::current()->DestroyComponent(bodies[1]);
    sweep();
    Scene::current()->DestroyComponent(bodies[0]);
    sweep();  // two colliders without a body never meet
    // The first sweep reaches the middle body and the second the top one, which takes over the
    // blade. The third has no body left and adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"item<blade", "blade<item", "middle<item",
                                                 "item<blade", "blade<item", "top<item"}));
}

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
    // The gate sits 10 in front of its holder, so this puts it at z = 0, on the runner. A position
    // remembered from the first move would leave it at 15.
    holder->transform()->setPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"runner<gate", "gate<runner"}));

    // The wall grows until it reaches the runner, its transform unchanged.
    journal.clear();
    // Centred at z = -10, a depth of 19.5 reaches up to -0.25, past the runner's near face at
    // -0.5. The gate still overlaps the runner here, but that contact has already begun and writes
    // nothing new.
    wallBox->setSize({1, 1, 19.5f});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"runner<wall", "wall<runner"}));
}

// The colliders of one object hear of its moves together: whichever of them goes, the others
// still follow the object.
TEST_F(PhysicsTest, CollidersOfOneObjectFollowItWhenOneOfThemGoes) {
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner, true);
    Body(runner);
    for (int gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        journal.clear();
        GameObject* gate = Thing("gate", {0, 0, 10});
        BoxCollider* boxes[] = {Solid(gate), Solid(gate), Solid(gate)};
        Frames(1);
        Scene::current()->DestroyComponent(boxes[gone]);
        // Of the two boxes left, the one after the destroyed one stays enabled and the other is
        // switched off, so exactly one contact is expected. For gone = 2 the enabled box is (2 +
        // 1) % 3 = 0.
        for (BoxCollider* box : boxes)
            if (box != boxes[gone]) box->setEnabled(box == boxes[(gone + 1) % 3]);
        Frames(1);
        gate->transform()->setPosition({0, 0, 0});
        Frames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"runner<gate", "gate<runner"}));
        // Gone at once, so the next round's gate does not share the place with this one.
        Scene::current()->DestroyImmediate(gate);
    }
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
             // The mover's face is at x = 1.0 in the world. The box's near face goes from 2.5 to
             // 0.8 and so passes it.
             o->transform()->setPosition({1.3f, 0.5f, 0.5f});
         }},
        {"grown",
         {1.5f, 0, 0},
         true,
         true,
         [](GameObject*, BoxCollider* c) {
             // The box is centred at x = 2.0 in the world, so a width of 3.2 brings its near face
             // from 1.5 to 0.4, behind the mover's face at 1.0.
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
        // The table gives places relative to the mover, so both objects get the same shift of half
        // a unit and their distance stays as listed.
        GameObject* other = Thing("other", c.at + Vector3{0.5f, 0.5f, 0.5f});
        BoxCollider* box = Solid(other, c.trigger);
        box->setEnabled(c.enabled);
        // A case without a change function is the one about activation: the object starts inactive
        // and is switched on later.
        if (!c.change) other->SetActive(false);
        // Several steps without a contact let the mover count as still before the change, which is
        // the state under test.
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
    // Along the diagonal the mover's corner reaches 0.707. The turned box's near face lies at
    // 1.697 - 0.5 = 1.197 when it stands at (1.2, 1.2) and at 1.131 - 0.5 = 0.631 at (0.8, 0.8),
    // so this move makes them overlap.
    auto nearer = [](GameObject*, GameObject* o) { o->transform()->setPosition({0.8f, 0, 0.8f}); };
    const Case cases[] = {
        {"solid moved", true, false, nearer},
        {"trigger moved", false, false, nearer},
        {"kinematic solid moved", true, true, nearer},
        {"solid grown", true, false,
         [](GameObject*, GameObject* o) {
             // Half of 2 brings the near face in to 1.697 - 1 = 0.697, just inside the mover's
             // corner at 0.707.
             o->GetComponent<BoxCollider>()->setSize({2, 1, 2});
         }},
        {"mover moved", true, false,
         [](GameObject* m, GameObject*) {
             // Moves the mover's corner out along the diagonal to 0.566 + 0.707 = 1.273, past the
             // face at 1.197.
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
        // Turned by 45 degrees, the unit box reaches 0.707 along x and z, so its bounds start at
        // 1.2 - 0.707 = 0.493 and just overlap the mover's, which end at 0.5.
        other->transform()->setRotation(Quaternion::Euler(0, 45, 0));
        // The mover is a trigger itself, so the pair may touch whether the other side is solid or
        // a trigger.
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

// Two overlapping boxes, `a` and `b`, set up per case before the first step.
TEST(PhysicsRules, WhichOverlapsMakeTriggerContacts) {
    struct Rule {
        const char* name;
        std::function<void(BoxCollider& a, BoxCollider& b)> setup;
        bool touches;
    };
    // Gravity is switched off so that a dynamic box stays where it overlaps the other during all
    // the steps.
    auto body = [](Collider& c, bool kinematic = true) {
        Rigidbody* r = Body(c.gameObject(), kinematic);
        r->useGravity = false;
    };
    // Taken together, the rules ask for a trigger on at least one side, a body on at least one
    // side, and not the same body on both. Both colliders must also be enabled, on active objects
    // and willing to meet triggers. Each refused case breaks one of these.
    const Rule rules[] = {
        {"trigger with a body, solid without",
         [&](auto& a, auto&) { a.setIsTrigger(true), body(a); }, true},
        {"solid with a body, trigger without",
         [&](auto& a, auto& b) { b.setIsTrigger(true), body(a); }, true},
        {"dynamic solid against a trigger",
         [&](auto& a, auto& b) { b.setIsTrigger(true), body(a, false); }, true},
        {"two triggers with bodies",
         [&](auto& a, auto& b) { a.setIsTrigger(true), b.setIsTrigger(true), body(a), body(b); },
         true},
        {"two solids with bodies", [&](auto& a, auto& b) { body(a), body(b); }, false},
        {"trigger and solid, both with bodies",
         [&](auto& a, auto& b) { a.setIsTrigger(true), body(a), body(b); }, true},
        {"trigger with a body against a dynamic solid",
         [&](auto& a, auto& b) { a.setIsTrigger(true), body(a), body(b, false); }, true},
        {"solid with a body against a trigger with a body, added later",
         [&](auto& a, auto& b) { body(a), b.setIsTrigger(true), body(b); }, true},
        {"two triggers, no body",
         [&](auto& a, auto& b) { a.setIsTrigger(true), b.setIsTrigger(true); }, false},
        {"disabled trigger",
         [&](auto& a, auto&) { a.setIsTrigger(true), body(a), a.setEnabled(false); }, false},
        {"disabled other side",
         [&](auto& a, auto& b) { a.setIsTrigger(true), body(a), b.setEnabled(false); }, false},
        {"other side inactive",
         [&](auto& a, auto& b) { a.setIsTrigger(true), body(a), b.gameObject()->SetActive(false); },
         false},
        {"other side under an inactive parent",
         [&](auto& a, auto& b) {
             a.setIsTrigger(true), body(a);
             GameObject* parent = NewObject("parent");
             // The object itself stays switched on; its inactive parent alone must keep it out of
             // the contacts.
             b.transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"both moved by one body",
         [&](auto& a, auto& b) {
             a.setIsTrigger(true), body(a);
             // Without a body of its own, b now belongs to a's body. Parts moved by one body make
             // no contact with each other.
             b.transform()->SetParent(a.transform());
         },
         false},
        {"body on the trigger's parent",
         [&](auto& a, auto&) {
             a.setIsTrigger(true);
             GameObject* parent = NewObject("parent");
             a.transform()->SetParent(parent->transform());
             // The trigger's own object has no body, so the pair counts through the parent's.
             Body(parent);
         },
         true},
        // Ground that meets no triggers, on either side and along each way a pair is found.
        {"trigger with a body over such ground",
         [&](auto& a, auto& b) { a.setIsTrigger(true), body(a), b.setMeetsTriggers(false); },
         false},
        {"such a trigger with a body over a solid",
         [&](auto& a, auto&) { a.setIsTrigger(true), body(a), a.setMeetsTriggers(false); }, false},
        {"dynamic solid of that kind against a trigger",
         [&](auto& a, auto& b) { b.setIsTrigger(true), body(a, false), a.setMeetsTriggers(false); },
         false},
        {"trigger with a body against such a kinematic solid",
         [&](auto& a, auto& b) {
             a.setIsTrigger(true), body(a), body(b), b.setMeetsTriggers(false);
         },
         false},
        {"two triggers with bodies, one of that kind",
         [&](auto& a, auto& b) {
             a.setIsTrigger(true), b.setIsTrigger(true), body(a), body(b);
             b.setMeetsTriggers(false);
         },
         false},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        journal.clear();
        // A new Application and world for each rule, so the contact count starts from zero and
        // nothing of the last rule is left.
        Application app;
        PhysicsWorld world(app);
        BoxCollider* a = Solid(Thing("a", {0, 0, 0}));
        // Half a unit aside, so the two unit boxes overlap by half from the first step.
        BoxCollider* b = Solid(Thing("b", {0.5f, 0, 0}));
        rule.setup(*a, *b);
        for (int i = 0; i < 3; ++i) app.Step(0.02f);
        // Three steps are made but one contact is expected: an overlap that lasts does not begin
        // again.
        EXPECT_EQ(world.contactsBegun(), rule.touches ? 1 : 0);
        // One entry for each side. An object that has both the collider and the body is told once,
        // not twice.
        EXPECT_EQ(journal.size(), rule.touches ? 2u : 0u);
    }
}

// A runner (kinematic body) carries a trigger blade that overlaps a solid block. Each case stops
// the contact, which must then not begin while stopped, and must begin again once restored.
TEST_F(PhysicsTest, EndedContactsBeginAgainOnlyOnceValid) {
    struct Scene3 {
        GameObject *runner, *blade, *block;
        BoxCollider *edge, *wall;
    };
    struct Interruption {
        const char* name;
        // Both take the scene by reference, because restoring a destroyed block has to put new
        // pointers into it for the cleanup to use.
        std::function<void(Scene3&)> stop, restore;
    };
    const Interruption cases[] = {
        {"block disabled", [](Scene3& s) { s.wall->setEnabled(false); },
         [](Scene3& s) { s.wall->setEnabled(true); }},
        {"blade disabled", [](Scene3& s) { s.edge->setEnabled(false); },
         [](Scene3& s) { s.edge->setEnabled(true); }},
        {"block deactivated", [](Scene3& s) { s.block->SetActive(false); },
         [](Scene3& s) { s.block->SetActive(true); }},
        {"runner deactivated", [](Scene3& s) { s.runner->SetActive(false); },
         [](Scene3& s) { s.runner->SetActive(true); }},
        {"trigger turned solid", [](Scene3& s) { s.edge->setIsTrigger(false); },
         [](Scene3& s) { s.edge->setIsTrigger(true); }},
        {"body destroyed",
         [](Scene3& s) {
             // The block has no body either, so without the runner's the pair has none at all and
             // cannot be in contact.
             s.runner->scene()->DestroyComponent(s.runner->GetComponent<Rigidbody>());
         },
         [](Scene3& s) { Body(s.runner); }},
        {"blade taken off the body", [](Scene3& s) { s.blade->transform()->SetParent(nullptr); },
         [](Scene3& s) { s.blade->transform()->SetParent(s.runner->transform()); }},
        {"block destroyed", [](Scene3& s) { Destroy(s.block); },
         [](Scene3& s) {
             s.block = Thing("block", {0, 0, 0});
             s.wall = Solid(s.block);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs on over all cases in the fixture's world, so each case compares with
        // where it started.
        long long before = world.contactsBegun();
        Scene3 s;
        s.block = Thing("block", {0, 0, 0});
        s.wall = Solid(s.block);
        s.runner = Thing("runner", {0, 0, 0.5f});
        Body(s.runner);
        // The blade reaches from z = 0 to 1 and the block from -0.5 to 0.5. The runner adds no
        // collider of its own, so there is a single pair to count.
        s.blade = Thing("blade", {0, 0, 0.5f}, s.runner->transform());
        s.edge = Solid(s.blade, true);
        Frames(1);
        EXPECT_EQ(world.contactsBegun(), before + 1);

        c.stop(s);
        Frames(2);
        // Leaving and coming back while stopped begins nothing either.
        s.runner->transform()->setPosition({0, 0, 9});
        Frames(1);
        // Back at the starting place, so that restoring finds the same overlap. A blade taken off
        // the runner did not go along and has overlapped the block all the time.
        s.runner->transform()->setPosition({0, 0, 0.5f});
        Frames(2);
        EXPECT_EQ(world.contactsBegun(), before + 1);

        c.restore(s);
        Frames(2);
        // The restored pair must count as a new beginning, although the overlap itself may have
        // lasted since before it was stopped.
        EXPECT_EQ(world.contactsBegun(), before + 2);
        Destroy(s.runner);
        Destroy(s.block);
        // A child goes with its runner, so a blade is destroyed by itself just when it has no
        // parent. Destroy waits for the end of the frame, which is why the blade can still be read
        // here.
        if (s.blade->transform()->parent() == nullptr) Destroy(s.blade);
        Frames(1);
    }
}

// The item reacts to its first contact the way the game's items do; the second contact that
// began in the same step must then not be told.
TEST_F(PhysicsTest, CallbacksThatStopAColliderStopItsOtherBeginningsOfTheStep) {
    struct Reaction {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*react)(GameObject& item);
    };
    const Reaction reactions[] = {
        {"disables its collider",
         [](GameObject& item) { item.GetComponent<Collider>()->setEnabled(false); }},
        {"deactivates itself", [](GameObject& item) { item.SetActive(false); }},
        {"is destroyed at once", [](GameObject& item) { DestroyImmediate(&item); }},
    };
    struct Reacts : Behaviour {
        // Null until the test sets it right after adding the component, which must happen before
        // the first step can call it.
        void (*react)(GameObject&) = nullptr;
        void OnTriggerEnter(Collider&) override { react(*gameObject()); }
    };
    for (const Reaction& r : reactions) {
        SCOPED_TRACE(r.name);
        journal.clear();
        long long before = world.contactsBegun();
        GameObject* item = NewObject("item");
        Solid(item, true);
        item->AddComponent<Reacts>()->react = r.react;
        // One reaction destroys the item during the step, after which the raw pointer must not be
        // used. The cleanup asks this handle instead.
        Handle<GameObject> left(item);
        GameObject* hitters[2];
        for (int i = 0; i < 2; ++i) {
            // The sword is made first and so comes first in the step. Both hitters overlap the
            // item from the start, so their contacts are due together.
            hitters[i] = Thing(i ? "runner" : "sword", {0, 0, 0.3f});
            Solid(hitters[i]);
            Body(hitters[i]);
        }
        Frames(2);
        // The second contact is not even counted as begun, as the item was out of play by the time
        // its turn came.
        EXPECT_EQ(world.contactsBegun(), before + 1);
        // The item has no ContactLog and writes nothing itself. A runner entry here would mean
        // that the second contact was still told.
        EXPECT_EQ(journal, (std::vector<std::string>{"sword<item"}));
        for (GameObject* h : hitters) Destroy(h);
        Destroy(left.get());
        Frames(1);
    }
}

namespace {
// Three blocks activated in another order than they were made, a runner that sweeps over them,
// and boxes that fall through a trigger zone.
std::vector<std::string> PlayScenario() {
    journal.clear();
    Application app;
    PhysicsWorld world(app);
    Ground();
    GameObject* blocks[3];
    for (int i = 0; i < 3; ++i) {
        blocks[i] = Thing("s" + std::to_string(i + 1), {float(i) - 1.0f, 0.5f, 4});
        // Switched off before it gets its collider, so the collider joins the world when the block
        // is activated, not when it is made.
        blocks[i]->SetActive(false);
        Solid(blocks[i]);
    }
    // This sets the registration order to s3, s1, s2, which differs from both the names and the
    // places.
    for (int i : {2, 0, 1}) blocks[i]->SetActive(true);
    GameObject* zone = Thing("zone", {0, 1.5f, 0});
    Solid(zone, true)->setSize({6, 0.5f, 2});
    for (int i = 0; i < 4; ++i) {
        // The boxes start at x from -2 to 1.9 and at heights from 3.0 to 5.1, above a zone that
        // reaches 3 to either side, so they pass through it one after another.
        GameObject* box = Thing("box" + std::to_string(i), {i * 1.3f - 2, 3.0f + i * 0.7f, 0});
        box->transform()->setEulerAngles({10.0f * i, 25.0f * i, 5});
        Solid(box)->setSize({0.6f, 0.6f, 0.6f});
        // Different turns and spins make the boxes tumble and land unevenly, so a difference
        // between two runs has many chances to show in the journal.
        Body(box, false)->AddTorque({0, 1, 0.5f * i}, ForceMode::Impulse);
    }
    GameObject* runner = Thing("runner", {0, 0.5f, 0});
    // At 3 wide it covers x from -1.5 to 1.5 and reaches the centres of all three blocks in the
    // same step. Their order in the journal thus comes from the registration and not from the
    // sweep.
    Solid(runner, true)->setSize({3, 1, 0.5f});
    Body(runner);
    for (int frame = 0; frame < 90; ++frame) {
        // Moves 0.1 a frame and ends at z = 8.9, well past the blocks at z = 4.
        runner->transform()->setPosition({0, 0.5f, frame * 0.1f});
        app.Step(1 / 60.0f);
    }
    // Returned as a copy, because the next run clears the journal.
    return journal;
}
}  // namespace

TEST(PhysicsOrder, SameSceneGivesSameContactsInRegistrationOrder) {
    std::vector<std::string> first = PlayScenario();
    // Compares whole journals, so one contact more, fewer or in another place fails.
    EXPECT_EQ(first, PlayScenario());
    std::vector<std::string> runnerHits;
    // Looking for the prefix at position 0 keeps the runner's contacts with the blocks and leaves
    // out those with the falling boxes and the zone.
    for (const auto& entry : first)
        if (entry.rfind("runner<s", 0) == 0) runnerHits.push_back(entry);
    EXPECT_EQ(runnerHits, (std::vector<std::string>{"runner<s3", "runner<s1", "runner<s2"}));
    // Makes sure the falling boxes took part at all; this one starts highest and is the last to
    // arrive.
    EXPECT_GE(std::count(first.begin(), first.end(), "zone<box3"), 1);
}

TEST(PhysicsShapes, RotatedBoxesAreTestedAsOrientedBoxes) {
    // A 2 x 2 x 2 box turned 45 degrees about y is a diamond in x/z reaching 1.414 along the axes;
    // its axis-aligned bounds are the square of side 2.83.
    struct Probe {
        const char* name;
        LocalShape::Kind kind;
        Vector3 at;
        bool touches;
    };
    using K = LocalShape::Kind;
    // A face of the diamond lies 1 from the centre along the diagonal. A ball at (0.75, 0.75) is
    // 1.061 out and with its radius of 0.05 still ends at 1.011, while one at (0.73, 0.73) comes
    // in to 0.982. A standing capsule reaches 0.5 down from its centre, caps included, so from
    // 1.48 it ends at 0.98, under the top at 1, and from 1.52 it does not.
    const Probe probes[] = {
        {"ball in the bounds' corner", K::Sphere, {1.1f, 0, 1.1f}, false},
        {"ball just outside a face", K::Sphere, {0.75f, 0, 0.75f}, false},
        {"ball just within its radius of a face", K::Sphere, {0.73f, 0, 0.73f}, true},
        {"ball near a tip", K::Sphere, {1.3f, 0, 0}, true},
        {"ball inside", K::Sphere, {0.2f, 0.9f, 0.2f}, true},
        {"box in the bounds' corner", K::Box, {1.1f, 0, 1.1f}, false},
        {"box overlapping a face", K::Box, {0.7f, 0, 0.7f}, true},
        {"capsule in the bounds' corner", K::Capsule, {1.15f, 0, 1.15f}, false},
        {"capsule across a face", K::Capsule, {0.72f, 0, 0.72f}, true},
        {"capsule standing within its radius of the top", K::Capsule, {0.2f, 1.48f, 0.2f}, true},
        {"capsule standing beyond its radius over the top", K::Capsule, {0.2f, 1.52f, 0.2f}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        Application app;
        PhysicsWorld world(app);
        GameObject* block = NewObject("block");
        block->transform()->setEulerAngles({0, 45, 0});
        Solid(block)->setSize({2, 2, 2});
        GameObject* probe = NewObject("probe");
        probe->transform()->setPosition(p.at);
        // The block has no body, so the probe needs one for the pair to count.
        Body(probe);
        if (p.kind == K::Sphere) Solid<SphereCollider>(probe, true)->setRadius(0.05f);
        if (p.kind == K::Box) Solid(probe, true)->setSize({0.1f, 0.1f, 0.1f});
        if (p.kind == K::Capsule) {
            auto* capsule = Solid<CapsuleCollider>(probe, true);
            capsule->setRadius(0.05f);
            capsule->setHeight(1.0f);
        }
        app.Step(0.02f);
        EXPECT_EQ(world.contactsBegun(), p.touches ? 1 : 0);
    }
}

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
    // The rest height is half the side for the unit boxes and the radius for the ball and for the
    // capsule, which ends up lying down. The allowed slide is small where a piece should stay put
    // and wide where it may tip over or slide first.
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
        // The normal of the sloped surface. Drop height, rest height and slide are all measured
        // from it, so one set of checks serves level ground and ramps.
        Vector3 up = Quaternion::Euler(0, 0, d.tilt) * Vector3::up();
        GameObject* piece = NewObject("piece");
        piece->transform()->setPosition(up * d.height);
        piece->transform()->setEulerAngles(d.euler);
        if (d.piece == Piece::Mesh) {
            // Bounds off the origin, brought back by the centre offset.
            auto* mesh = Solid<MeshCollider>(piece);
            // From -0.2 to 0.8 the middle lies at y = 0.3. The offset of -0.3 puts the unit box
            // back around the object, so it rests at 0.5 like an ordinary box.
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
        // Five seconds, enough for a piece to fall, tip over and go to sleep.
        for (int i = 0; i < 300; ++i) app.Step(1 / 60.0f);

        Collider::Bounds b = piece->GetComponent<Collider>()->bounds();
        Vector3 centre = b.center();
        // The surface passes through the origin, so this product is the centre's height above it
        // at any slope.
        EXPECT_NEAR(Vector3::Dot(centre, up), d.restHeight, 0.05f);
        // Taking away the part along the normal leaves the distance moved on the surface from the
        // point under the drop.
        Vector3 along = centre - up * Vector3::Dot(centre, up);
        EXPECT_LT(along.magnitude(), d.maxSlide) << "slid or bounced away";
        EXPECT_TRUE(body->IsSleeping());
        if (d.piece == Piece::Box || d.piece == Piece::Mesh) {
            // Finds the axis closest to the normal, with either sign since any face may be down.
            // On a face this is 1 and on an edge about 0.707; the limit of 0.995 allows a lean of
            // a little under 6 degrees.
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
        // Set slightly to the side, so the upper box does not rest exactly centred on the lower
        // one.
        upper->transform()->setPosition({0.1f, 2.5f, 0});
        Solid(upper);
        Rigidbody* upperBody = Body(upper, false);
        Frames(150);
        EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);
        // A slightly wider tolerance than for the lower box, whose own error is passed on to the
        // one above.
        EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.06f);
        // Both have to be asleep here; otherwise the fall below would not show that losing the
        // support wakes them.
        EXPECT_TRUE(lowerBody->IsSleeping() && upperBody->IsSleeping());

        // In the case that destroys the ground it goes during the frames below, so the cleanup
        // asks the handle and not the old pointer.
        Handle<GameObject> groundLeft(ground);
        r.remove(ground);
        // In 0.8 s a free body falls about 3.1, far beyond the limits checked next, so a box that
        // woke late or hung in place would stand out.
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
        // Each box starts 0.02 to the side of the one below and 0.02 above it, with centres at
        // 0.5, 1.52 and 2.54 and so on. The tower settles from a small drop and is not quite
        // straight.
        box->transform()->setPosition({0.02f * static_cast<float>(i), 0.5f + 1.02f * i, 0});
        Solid(box);
        Body(box, false);
        boxes.push_back(box);
    }
    Frames(200);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Vector3 at = boxes[i]->transform()->position();
        // The tolerance is the same for all five, so the top box, due at 4.5, may not add up the
        // sinking of the contacts under it.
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
        // Takes the pointer by reference, as one change swaps the ground for a new one that the
        // cleanup must then destroy.
        std::function<void(BoxCollider*&)> apply;
    };
    // All three changes bring the top face from 0 to 0.2: the centre goes up from -0.5 to -0.3, or
    // the half thickness grows from 0.5 to 0.7 around -0.5, or a new slab of the usual thickness
    // is centred at -0.3.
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
        // Has to hold before the change, because an awake box would look for its support anyway
        // and prove nothing.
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
        // The blocks stand 3 apart and leave gaps of 2, so in the tower too there is room for a
        // piece between one block and the next.
        for (int i = 0; i < 12; ++i) {
            GameObject* block = NewObject("block");
            block->transform()->setPosition(layout.step * float(i));
            Solid(block);
            Body(block);
            made.push_back(block);
        }
        std::vector<std::pair<Rigidbody*, float>> pieces;  // and the height it lands at
        // The two ends and one in the middle, so a block overlooked at either edge of the line
        // would show.
        for (int i : {0, 5, 11}) {
            GameObject* piece = NewObject("piece");
            Vector3 top = layout.step * float(i) + Vector3{0.1f, 0.5f, 0};
            // The piece is half a unit high, so its underside starts 0.35 above the block's top.
            piece->transform()->setPosition(top + Vector3{0, 0.6f, 0});
            Solid(piece)->setSize({0.5f, 0.5f, 0.5f});
            // It comes to rest half its own height, 0.25, above the top face.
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
        // Subtracting 2 spreads the six stacks from two steps before the origin to three after it.
        for (int i = 0; i < 6; ++i) {
            // The lower box starts resting on the ground. The upper one has its underside at 1.3
            // and falls 0.3 onto the lower one's top at 1.0.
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
        // Looking at the tops is enough: a box can be at 1.5 just when the one under it was found
        // and held it up.
        for (Transform* top : tops) EXPECT_NEAR(top->position().y, 1.5f, 0.06f);
        for (GameObject* g : made) Destroy(g);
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
    // The five cases run side by side in one world, 8 apart from x = -16 to 16. The ground reaches
    // 20 to each side, so all stand on it and none touches its neighbour.
    float x = -16.0f;
    std::vector<std::pair<Transform*, Transform*>> made;
    for (const Case& c : cases) {
        std::pair<Transform*, Transform*> pair;
        // Makes the lower and the upper box in one loop; the pointer in each tuple says which half
        // of the pair receives the transform.
        for (auto [kind, y, end] :
             {std::tuple{c.lower, 0.5f, &pair.first}, std::tuple{c.upper, 2.0f, &pair.second}}) {
            GameObject* box = NewObject("box");
            box->transform()->setPosition({x, y, 0});
            Solid(box);
            // Marked as debris before the first step, so no contact is worked out under the other
            // rule.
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
        // A height of 0.5 means that the upper box fell through the lower one and rests on the
        // ground in the same place, while 1.5 means that it landed on top.
        EXPECT_NEAR(made[i].second->position().y, cases[i].upperY, 0.06f);
        // The lower box must not be pushed aside by something that passes through it.
        EXPECT_NEAR(made[i].first->position().x, -16.0f + 8.0f * float(i), 0.05f);
    }
    Destroy(ground->gameObject());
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
        // Lifted again for each round, so the box has to fall and be caught anew after the setting
        // has changed.
        box->transform()->setPosition({0, 2, 0});
        Frames(100);
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.06f);
        std::vector<Collider*> found;
        // Probes inside the slab and well away from the box, so the ground is the one collider
        // that can be found.
        Physics::OverlapBox({5, -0.5f, 5}, {0.1f, 0.1f, 0.1f}, Quaternion::identity(), found);
        EXPECT_EQ(found, std::vector<Collider*>{ground});
    }
}

TEST_F(PhysicsTest, PiecesThatStartOverlappingFallTogetherWithoutPushingApart) {
    Ground();
    // Two parts that overlap by half their width, kinematic until they are let go together, as
    // the parts of a ragdoll at a joint.
    Rigidbody* parts[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* part = NewObject(i ? "right" : "left");
        // The centres are 0.25 apart and the parts 0.5 wide, which gives the overlap of half a
        // width.
        part->transform()->setPosition({i * 0.25f, 1.5f, 0});
        Solid(part)->setSize({0.5f, 1, 1});
        // Kinematic at first, so the parts hold their places until both are let go.
        parts[i] = Body(part);
    }
    Frames(3);
    for (Rigidbody* p : parts) p->setIsKinematic(false);
    Frames(120);
    float gap = parts[1]->transform()->position().x - parts[0]->transform()->position().x;
    // Had the overlap been pushed out, the gap would have grown to the full width of 0.5.
    EXPECT_NEAR(gap, 0.25f, 0.05f);
    EXPECT_NEAR(parts[0]->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(parts[1]->transform()->position().y, 0.5f, 0.05f);

    // Once apart they collide like any other pair: the left one, thrown right, stops at the
    // other.
    parts[0]->transform()->setPosition({-1.5f, 0.5f, 0});
    // At a speed of 3 the left part would soon cross the gap of about 1.75 between the centres, so
    // the two do meet within the frames below.
    parts[0]->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Frames(120);
    gap = parts[1]->transform()->position().x - parts[0]->transform()->position().x;
    // Touching side by side, their centres are 0.5 apart; the small allowance is for the depth to
    // which resting contacts sink in.
    EXPECT_GT(gap, 0.48f);
}

TEST_F(PhysicsTest, InertiaFollowsTheCollidersAndTheMass) {
    GravityScope noGravity({0, 0, 0});
    GameObject* o = NewObject("body");
    Solid(o);
    // A second box on the same object, switched off for now. Once enabled it stretches the bounds
    // along z from -0.5 to 3.5, a length of 4.
    BoxCollider* far = Solid(o);
    far->setCenter({0, 0, 3});
    far->setEnabled(false);
    Rigidbody* b = Body(o, false);
    b->mass = 2;
    // Without this, drag would slow the spin in the very step that is measured.
    b->angularDrag = 0;
    Frames(1);
    // The spin one angular impulse about y gives: the inverse inertia of the bounds' box.
    auto spin = [&] {
        // Cleared first, so each reading shows one impulse and not the sum of those before.
        b->angularVelocity = {};
        b->AddTorque({0, 1, 0}, ForceMode::Impulse);
        Frames(1);
        return b->angularVelocity.y;
    };
    // The inertia is 2 / 12 * (1 + 1) = 1/3, so an impulse of 1 gives a spin of 3.
    EXPECT_NEAR(spin(), 3.0f, 1e-3f);  // a unit cube of mass 2
    far->setEnabled(true);             // 1 x 1 x 4 now: 1 / (2 / 3 * (0.25 + 4))
    EXPECT_NEAR(spin(), 1.0f / (2.0f / 3.0f * 4.25f), 1e-3f);
    far->setEnabled(false);
    // Back to the first value: a collider that is switched off must no longer count.
    EXPECT_NEAR(spin(), 3.0f, 1e-3f);
    b->mass = 4;
    // Twice the mass doubles the inertia to 2/3, which halves the spin. No collider changes here,
    // so the new mass has to be noticed by itself.
    EXPECT_NEAR(spin(), 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesFollowTheirMode) {
    GravityScope noGravity({0, 0, 0});
    struct Push {
        const char* name;
        std::function<void(Rigidbody&)> apply;
        // What the body should have after the single step that follows the push.
        Vector3 velocity, angularVelocity;
    };
    // Mass 2, a unit cube (inertia 1/3), turned so that its own +z is the world's +x.
    const Push pushes[] = {
        {"impulse",
         [](Rigidbody& b) {
             // An impulse is divided by the mass: 4 / 2 = 2.
             b.AddForce({0, 0, 4}, ForceMode::Impulse);
         },
         {0, 0, 2},
         {}},
        {"velocity change",
         [](Rigidbody& b) {
             // Ignores the mass, so all 4 arrive.
             b.AddForce({0, 0, 4}, ForceMode::VelocityChange);
         },
         {0, 0, 4},
         {}},
        {"force over the step",
         [](Rigidbody& b) {
             // With no mode given it acts as a force during the step: 100 * 0.02 / 2 = 1.
             b.AddForce({0, 0, 100});
         },
         {0, 0, 1},
         {}},
        {"acceleration over the step",
         [](Rigidbody& b) {
             // Like a force but without the mass: 100 * 0.02 = 2.
             b.AddForce({0, 0, 100}, ForceMode::Acceleration);
         },
         {0, 0, 2},
         {}},
        {"impulse in own axes",
         [](Rigidbody& b) {
             b.AddRelativeForce({0, 0, 4}, ForceMode::Impulse);
         },
         {2, 0, 0},
         {}},
        {"angular impulse in own axes",
         [](Rigidbody& b) {
             // Its own z is the world's x, and dividing by the inertia gives 0.5 / (1/3) = 1.5.
             b.AddRelativeTorque({0, 0, 0.5f}, ForceMode::Impulse);
         },
         {},
         {1.5f, 0, 0}},
        {"torque over the step",
         [](Rigidbody& b) {
             // Over one step this is 50 * 0.02 = 1, and the inertia of 1/3 turns it into 3.
             b.AddTorque({0, 50, 0});
         },
         {},
         {0, 3, 0}},
        {"angular velocity change",
         [](Rigidbody& b) {
             b.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
         },
         {},
         {0, 2, 0}},
        {"kinematic bodies ignore pushes",
         [](Rigidbody& b) {
             // The body turns kinematic before the pushes, which must then leave no speed behind.
             b.setIsKinematic(true);
             b.AddForce({0, 0, 4}, ForceMode::Impulse);
             b.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
         },
         {},
         {}},
    };
    for (const Push& p : pushes) {
        SCOPED_TRACE(p.name);
        GameObject* o = NewObject("body");
        o->transform()->setEulerAngles({0, 90, 0});
        Solid(o);
        Rigidbody* b = Body(o, false);
        b->mass = 2;
        b->angularDrag = 0;
        Frames(1);
        p.apply(*b);
        Frames(1);
        EXPECT_NEAR((b->velocity - p.velocity).magnitude(), 0, 1e-4f);
        EXPECT_NEAR((b->angularVelocity - p.angularVelocity).magnitude(), 0, 1e-3f);
        // The body starts at the origin and the step already moves it with its new speed, so one
        // step covers the speed times 0.02.
        EXPECT_NEAR((o->transform()->position() - p.velocity * 0.02f).magnitude(), 0, 1e-4f);
        Destroy(o);
        Frames(1);
    }
}

TEST(PhysicsTime, StepsFollowTheFixedStepAndTheTimeScale) {
    struct Clock {
        float fixedDeltaTime, timeScale;
    };
    // Covers finer steps, slowed time, and both together. In one second of real time the four
    // clocks make 50, 100, 25 and 50 steps.
    for (Clock c : {Clock{0.02f, 1}, Clock{0.01f, 1}, Clock{0.02f, 0.5f}, Clock{0.002f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.fixedDeltaTime << " s steps at " << c.timeScale);
        Application app;
        PhysicsWorld world(app);
        Time::fixedDeltaTime = c.fixedDeltaTime;
        Time::timeScale = c.timeScale;
        GameObject* o = NewObject("falling");
        Solid(o);
        Rigidbody* body = Body(o, false);
        for (int i = 0; i < 60; ++i) app.Step(1 / 60.0f);
        float t = c.timeScale;  // one second of real time
        // At normal speed with steps of 0.02 s this is 50, which gives an expected fall of 4.905 *
        // 1.02 = 5.0.
        float steps = std::round(t / c.fixedDeltaTime);
        // Semi-implicit Euler falls g t^2 (1 + 1/n) / 2 in n steps.
        float expected = 0.5f * 9.81f * t * t * (1 + 1 / steps);
        EXPECT_NEAR(-o->transform()->position().y, expected, expected * 0.03f);
        // Tight enough to notice a wrong number of steps: where 25 are due, one more or one fewer
        // changes the speed by 4 percent.
        EXPECT_NEAR(body->velocity.y, -9.81f * t, 9.81f * t * 0.03f);
    }
}

TEST_F(PhysicsTest, InterpolatedBodiesAreShownBetweenTheirLastTwoSteps) {
    Rigidbody* bodies[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* o = NewObject(i ? "smooth" : "plain");
        // Set 3 apart, so the two fall side by side without touching.
        o->transform()->setPosition({i * 3.0f, 0, 0});
        Solid(o);
        bodies[i] = Body(o, false);
        bodies[i]->interpolate = i == 1;
    }
    // Without this the checks in the loop would also pass if both bodies were shown at the same
    // height all along.
    bool lagged = false;
    for (int frame = 0; frame < 40; ++frame) {
        // Frames of 1/60 s do not line up with steps of 0.02 s, so many of them end between two
        // steps, where interpolation shows.
        app.Step(1 / 60.0f);
        float plain = bodies[0]->transform()->position().y;
        float smooth = bodies[1]->transform()->position().y;
        float stepTravel = -bodies[0]->velocity.y * Time::fixedDeltaTime;
        // Both bodies fall, so a place between the last two steps is at or above the latest one,
        // by no more than the way covered in one step.
        EXPECT_GE(smooth, plain - 1e-4f);
        EXPECT_LE(smooth - plain, stepTravel + 1e-4f);
        lagged = lagged || smooth > plain + 1e-3f;
    }
    EXPECT_TRUE(lagged);
    // Showing a body between steps does not change its motion.
    EXPECT_NEAR(bodies[1]->velocity.y, bodies[0]->velocity.y, 1e-5f);
    // Moving an interpolated body by hand puts it there.
    bodies[1]->velocity = {};
    bodies[1]->transform()->setPosition({3, 10, 0});
    Frames(1);
    // Mixing with the place before the move would show it far below 10. The tolerance covers the
    // little it falls in one step, about 0.004.
    EXPECT_NEAR(bodies[1]->transform()->position().y, 10, 0.05f);
}

TEST(PhysicsWorldLife, CollidersJoinOnlyAWorldThatExistsAndOutliveIt) {
    journal.clear();
    Application app;
    GameObject* block = Thing("block", {0, 0, 0});
    Solid(block, true);
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner);
    Body(runner);
    app.Step(0.02f);  // no world: nothing happens
    EXPECT_TRUE(journal.empty());
    {
        PhysicsWorld world(app);  // picks up what is active
        // Both colliders were added before the world existed, so it has to find them by itself
        // when it is made.
        EXPECT_EQ(world.colliderCount(), 2);
        app.Step(0.02f);
        EXPECT_EQ(world.contactsBegun(), 1);
        Destroy(block);
        app.Step(0.02f);
        // The destroyed block must have left the world's list, not just its scene.
        EXPECT_EQ(world.colliderCount(), 1);
    }
    app.Step(0.02f);  // the world is gone; its hooks do nothing
    // Switching the object off and on takes its collider out and in again, which must now work
    // without a world to report to.
    runner->SetActive(false);
    runner->SetActive(true);
    // The two entries are those of the one contact made while the world existed.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsTest, OverlapQueriesFindEnabledCollidersInRegistrationOrder) {
    GameObject* later = Thing("later", {0.5f, 0, 0});
    // Switched off before it gets its collider, so the object made first is registered last.
    later->SetActive(false);
    Solid(later);
    Solid(Thing("trigger", {0, 0, 0.5f}), true);
    Solid(Thing("off", {0, 0, 0}))->setEnabled(false);
    Solid(Thing("far", {5, 0, 0}));
    GameObject* moving = Thing("moving", {-0.5f, 0, 0});
    // A sphere with a body among still boxes: the results must keep one order over both sorts.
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
    // Follows the order of registration. The disabled collider is left out although it stands in
    // the middle of the queried space, and so is the one 5 away.
    EXPECT_EQ(names(found), (std::vector<std::string>{"trigger", "moving", "later"}));
    found.clear();
    // The last argument leaves triggers out of the results.
    Physics::OverlapSphere({0, 0, 0}, 1, found, false);
    EXPECT_EQ(names(found), (std::vector<std::string>{"moving", "later"}));
}
