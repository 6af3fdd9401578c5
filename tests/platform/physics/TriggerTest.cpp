// Trigger contacts: when they begin, who hears them, which overlaps make them, and their order.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

TEST_F(PhysicsTest, TriggerBeginsOncePerOverlapAndAgainAfterSeparating) {
    // The trigger has no body; the runner's kinematic one is enough for the pair.
    Solid(Thing("block", {0, 0, 5}), true);
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner);
    Body(runner);
    Frames(2);
    EXPECT_TRUE(journal.empty());

    // The runner now spans z 4 to 5 and the block 4.5 to 5.5, so they overlap by half a unit.
    runner->transform()->setPosition({0, 0, 4.5f});
    Frames(10);  // staying inside is one contact
    const std::vector<std::string> once = {"block<runner", "runner<block"};
    EXPECT_EQ(journal, once);

    // Steps must run while the two are apart, or the world would not see the overlap end and the
    // return would count as the same contact. Ending a contact logs nothing.
    runner->transform()->setPosition({0, 0, 20});
    Frames(2);
    EXPECT_EQ(journal.size(), 2u);
    // This time the runner comes in from the far side, spanning 5 to 6.
    runner->transform()->setPosition({0, 0, 5.5f});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"block<runner", "runner<block", "block<runner",
                                                 "runner<block"}));
}

TEST_F(PhysicsTest, BodyOnAnAncestorAlsoHearsItsCollidersContacts) {
    Solid(Thing("item", {0, 0, 0}));
    GameObject* runner = Thing("runner", {0, 0, -5});
    // The runner has a body but no collider of its own, so anything it hears comes through the
    // blade.
    Body(runner);
    GameObject* blade = Thing("blade", {0, 0, -5}, runner->transform());
    Solid(blade, true);
    Frames(1);
    runner->transform()->setPosition({0, 0, 0});
    Frames(1);
    // The item is told of the blade, whose collider touched it, and not of the runner that moves
    // it.
    EXPECT_EQ(journal, (std::vector<std::string>{"item<blade", "blade<item", "runner<item"}));
}

// Two overlapping boxes, `a` and `b`, set up per case before the first step.
TEST(PhysicsRules, WhichOverlapsMakeTriggerContacts) {
    struct Rule {
        const char* name;
        std::function<void(BoxCollider& a, BoxCollider& b)> setup;
        bool touches;
    };
    // Gravity is off so that a dynamic body stays in the overlap for all the steps of a case.
    auto body = [](Collider& c, bool kinematic = true) {
        Rigidbody* r = Body(c.gameObject(), kinematic);
        r->useGravity = false;
    };
    // Taken together, the cases say that a contact needs at least one trigger, at least one body,
    // two colliders that are enabled on active objects, and no single body moving both. Either
    // side can also veto it with setMeetsTriggers(false), whatever bodies or triggers the pair
    // has.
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
             // Only the parent is switched off; b and its collider are left as they were, so the
             // state of the ancestors has to count.
             a.setIsTrigger(true), body(a);
             GameObject* parent = NewObject("parent");
             b.transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"both moved by one body",
         [&](auto& a, auto& b) {
             // Under a, the nearest body above b is a's own, so both colliders belong to one body.
             a.setIsTrigger(true), body(a);
             b.transform()->SetParent(a.transform());
         },
         false},
        {"body on the trigger's parent",
         [&](auto& a, auto&) {
             // The parent is made without a ContactLog, so the journal still gets just the two
             // entries of a and b.
             a.setIsTrigger(true);
             GameObject* parent = NewObject("parent");
             a.transform()->SetParent(parent->transform());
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
             // Both sides have bodies here, so the pair can be found from either one and the veto
             // must hold both ways.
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
        // The application and world are new for each rule, so neither old objects nor old counts
        // carry over.
        Application app;
        PhysicsWorld world(app);
        // Two unit cubes half a unit apart overlap by 0.5. Both start as solids without bodies,
        // and the setup changes only what its case needs.
        BoxCollider* a = Solid(Thing("a", {0, 0, 0}));
        BoxCollider* b = Solid(Thing("b", {0.5f, 0, 0}));
        rule.setup(*a, *b);
        // Further steps after the first would show a contact that begins twice or begins late.
        for (int i = 0; i < 3; ++i) app.Step(0.02f);
        EXPECT_EQ(world.contactsBegun(), rule.touches ? 1 : 0);
        // One entry for each object. A body on the same object as its collider does not make that
        // object hear the contact a second time.
        EXPECT_EQ(journal.size(), rule.touches ? 2u : 0u);
    }
}

// A runner (kinematic body) carries a trigger blade that overlaps a solid block. Each case stops
// the contact, which must then not begin while stopped, and must begin again once restored.
TEST_F(PhysicsTest, EndedContactsBeginAgainOnlyOnceValid) {
    // The stop and restore functions get this by reference, so a case can swap in new objects that
    // the code after it then uses.
    struct Scene3 {
        GameObject *runner, *blade, *block;
        BoxCollider *edge, *wall;
    };
    struct Interruption {
        const char* name;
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
             // The blade keeps its trigger and its place, but no body is left above it, so the
             // pair stops being valid.
             s.runner->scene()->DestroyComponent(s.runner->GetComponent<Rigidbody>());
         },
         [](Scene3& s) { Body(s.runner); }},
        {"blade taken off the body", [](Scene3& s) { s.blade->transform()->SetParent(nullptr); },
         [](Scene3& s) { s.blade->transform()->SetParent(s.runner->transform()); }},
        {"block destroyed", [](Scene3& s) { Destroy(s.block); },
         [](Scene3& s) {
             // The old pointers are replaced because the final clean-up destroys whatever block
             // holds by then.
             s.block = Thing("block", {0, 0, 0});
             s.wall = Solid(s.block);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves all the cases and its count only grows, so each case measures from
        // where it started.
        long long before = world.contactsBegun();
        Scene3 s;
        s.block = Thing("block", {0, 0, 0});
        s.wall = Solid(s.block);
        s.runner = Thing("runner", {0, 0, 0.5f});
        Body(s.runner);
        s.blade = Thing("blade", {0, 0, 0.5f}, s.runner->transform());
        s.edge = Solid(s.blade, true);
        Frames(1);
        // The contact must exist before it is stopped, otherwise the checks below would pass
        // without testing anything.
        EXPECT_EQ(world.contactsBegun(), before + 1);

        c.stop(s);
        Frames(2);
        // Leaving and coming back while stopped begins nothing either.
        s.runner->transform()->setPosition({0, 0, 9});
        // A step with the runner at z = 9 lets the world see the two apart; without it the return
        // to 0.5 would go unnoticed.
        Frames(1);
        s.runner->transform()->setPosition({0, 0, 0.5f});
        Frames(2);
        EXPECT_EQ(world.contactsBegun(), before + 1);

        c.restore(s);
        Frames(2);
        // Just one more contact: the restored pair is treated as new although the objects already
        // overlapped before the restore.
        EXPECT_EQ(world.contactsBegun(), before + 2);
        Destroy(s.runner);
        Destroy(s.block);
        if (s.blade->transform()->parent() == nullptr) Destroy(s.blade);
        // The step clears this case's objects away before the next case builds its own in the same
        // place.
        Frames(1);
    }
}

// The item reacts to its first contact the way the game's items do; the second contact that
// began in the same step must then not be told.
TEST_F(PhysicsTest, CallbacksThatStopAColliderStopItsOtherBeginningsOfTheStep) {
    struct Reaction {
        const char* name;
        // A plain function pointer is enough, as the reactions capture nothing and work on the
        // item they are given.
        void (*react)(GameObject& item);
    };
    const Reaction reactions[] = {
        {"disables its collider",
         [](GameObject& item) { item.GetComponent<Collider>()->setEnabled(false); }},
        {"deactivates itself", [](GameObject& item) { item.SetActive(false); }},
        {"is destroyed at once", [](GameObject& item) { DestroyImmediate(&item); }},
    };
    // The item carries this in place of a ContactLog, so it writes nothing to the journal. The
    // pointer is null until the test sets it, which must happen before the first step.
    struct Reacts : Behaviour {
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
        // One reaction destroys the item inside its own callback, so the clean-up reaches it
        // through this handle and not through the raw pointer.
        Handle<GameObject> left(item);
        GameObject* hitters[2];
        // Both hitters stand in the same spot, so their contacts with the item begin in the same
        // step. They are solids and make no trigger contact with each other. The sword is made
        // first and is told first.
        for (int i = 0; i < 2; ++i) {
            hitters[i] = Thing(i ? "runner" : "sword", {0, 0, 0.3f});
            Solid(hitters[i]);
            Body(hitters[i]);
        }
        Frames(2);
        // Two overlaps were found but only one counts as begun: the count leaves out a contact
        // that was stopped before its turn.
        EXPECT_EQ(world.contactsBegun(), before + 1);
        // The sword still hears of the contact that set off the reaction, while the runner hears
        // nothing.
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
        // Inactive before it gets its collider, so the collider joins the world only when the
        // block is activated.
        blocks[i]->SetActive(false);
        Solid(blocks[i]);
    }
    // Activation order is s3, s1, s2, which the order of the contacts can then be checked against.
    for (int i : {2, 0, 1}) blocks[i]->SetActive(true);
    GameObject* zone = Thing("zone", {0, 1.5f, 0});
    // The zone fills y 1.25 to 1.75, below the starting height of every box, so each has to fall
    // into it.
    Solid(zone, true)->setSize({6, 0.5f, 2});
    for (int i = 0; i < 4; ++i) {
        GameObject* box = Thing("box" + std::to_string(i), {i * 1.3f - 2, 3.0f + i * 0.7f, 0});
        box->transform()->setEulerAngles({10.0f * i, 25.0f * i, 5});
        Solid(box)->setSize({0.6f, 0.6f, 0.6f});
        // Different turns and spins make the boxes tumble differently, which gives the comparison
        // of two runs more to catch.
        Body(box, false)->AddTorque({0, 1, 0.5f * i}, ForceMode::Impulse);
    }
    GameObject* runner = Thing("runner", {0, 0.5f, 0});
    Solid(runner, true)->setSize({3, 1, 0.5f});
    Body(runner);
    // The runner moves 0.1 along z each frame and is 3 wide, so it reaches all three blocks, side
    // by side at z = 4, in the same step. The 90 frames last 1.5 seconds, enough for the highest
    // box, at 5.1, to fall about 3 units into the zone.
    for (int frame = 0; frame < 90; ++frame) {
        runner->transform()->setPosition({0, 0.5f, frame * 0.1f});
        app.Step(1 / 60.0f);
    }
    // The shared journal is copied out, so the next run can clear it without touching this result.
    return journal;
}
}  // namespace

TEST(PhysicsOrder, SameSceneGivesSameContactsInRegistrationOrder) {
    std::vector<std::string> first = PlayScenario();
    EXPECT_EQ(first, PlayScenario());
    // The runner may touch boxes too, so only its entries about the blocks are kept.
    std::vector<std::string> runnerHits;
    for (const auto& entry : first)
        if (entry.rfind("runner<s", 0) == 0) runnerHits.push_back(entry);
    // These contacts begin together, so distance cannot order them; they follow activation, not
    // creation or position.
    EXPECT_EQ(runnerHits, (std::vector<std::string>{"runner<s3", "runner<s1", "runner<s2"}));
    // A tumbling box may leave the zone and enter it again, so the exact number is left open.
    EXPECT_GE(std::count(first.begin(), first.end(), "zone<box3"), 1);
}
