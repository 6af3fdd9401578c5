#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"

namespace {
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    SABRE_COMPONENT(Recorder, Behaviour);
    std::string label = "r";
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override {
        journal.push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class Early : public Recorder {
public:
    SABRE_COMPONENT(Early, Recorder);
    int executionOrder() const override { return -100; }
};

Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    GameObject* o = NewObject(label, parent);
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    o->SetActive(true);
    return r;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Application app;
};
}  // namespace

TEST_F(SceneTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    Recorder* a = MakeRecorder("a");
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        MakeRecorder("b");
    };
    app.Step(1 / 60.f);
    app.Step(1 / 60.f);
    std::vector<std::string> expected = {"a.Awake",  "a.OnEnable", "a.Start",      "a.Update",
                                         "b.Awake",  "b.OnEnable", "a.LateUpdate", "b.Start",
                                         "a.Update", "b.Update",   "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, ExecutionOrderPutsEarlyBehavioursFirst) {
    MakeRecorder("late");
    GameObject* o = NewObject("early");
    o->AddComponent<Early>()->label = "early";
    app.Step(1 / 60.f);
    journal.clear();
    app.Step(1 / 60.f);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "early.Update");
    EXPECT_EQ(journal[1], "late.Update");
}

// A search by class finds components of that class and of every class derived from it.
TEST_F(SceneTest, ComponentSearchesFindDerivedClasses) {
    GameObject* o = NewObject("o");
    auto* box = o->AddComponent<BoxCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    auto* recorder = o->AddComponent<Recorder>();
    auto* early = o->AddComponent<Early>();
    EXPECT_EQ(o->GetComponent<Collider>(), box);
    EXPECT_EQ(o->GetComponent<BoxCollider>(), box);
    EXPECT_EQ(o->GetComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(o->GetComponent<Rigidbody>(), body);
    EXPECT_EQ(o->GetComponent<Early>(), early);
    EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{recorder, early}));
    EXPECT_EQ(o->GetComponents<Behaviour>(), (std::vector<Behaviour*>{recorder, early}));
    EXPECT_EQ(o->GetComponents<Component>().size(), 4u);
    const Component* c = box;
    EXPECT_EQ(c->As<Collider>(), box);
    EXPECT_EQ(c->As<Behaviour>(), nullptr);
    EXPECT_EQ(static_cast<Component*>(body)->As<Collider>(), nullptr);
}

TEST_F(SceneTest, NothingUpdatesWhileInactiveOrDisabled) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->transform());
    app.Step(1 / 60.f);
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    journal.clear();
    app.Step(1 / 60.f);
    EXPECT_TRUE(journal.empty());
    parent->gameObject()->SetActive(true);
    child->setEnabled(false);
    journal.clear();
    app.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Update", "p.LateUpdate"}));
}

// Behaviours that keep a base hook leave that pass; the others keep their place in it.
TEST_F(SceneTest, OneHookOverriddenKeepsRunningInOrderBesideBehavioursWithNone) {
    class LateOnly : public Behaviour {
    public:
        std::string label;

    protected:
        void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    };
    class Silent : public Behaviour {};
    auto lateOnly = [](const std::string& label) {
        GameObject* o = NewObject(label);
        o->AddComponent<Silent>();
        o->AddComponent<LateOnly>()->label = label;
        return o;
    };
    GameObject* first = lateOnly("first");
    MakeRecorder("r");
    lateOnly("last");
    for (int i = 0; i < 3; ++i) app.Step(1 / 60.f);
    first->SetActive(false);
    first->SetActive(true);
    journal.clear();
    app.Step(1 / 60.f);
    lateOnly("new");
    app.Step(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Update", "first.LateUpdate", "r.LateUpdate",
                                        "last.LateUpdate", "r.Update", "first.LateUpdate",
                                        "r.LateUpdate", "last.LateUpdate", "new.LateUpdate"}));
}

TEST_F(SceneTest, DestroyWaitsForEndOfFrameAndDelayedDestroyFollowsGameTime) {
    Recorder* a = MakeRecorder("a");
    Handle<GameObject> handle(a->gameObject());
    a->onUpdate = [&] { Destroy(a->gameObject()); };
    app.Step(1 / 60.f);
    EXPECT_FALSE(handle);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.LateUpdate"), journal.end());

    GameObject* b = NewObject("b");
    Handle<GameObject> later(b);
    Destroy(b, 1.0f);
    Time::timeScale = 0.5f;  // slow motion stretches the delay in real time
    app.Run(1.9f);
    EXPECT_TRUE(later);
    app.Run(0.2f);
    EXPECT_FALSE(later);
}

TEST_F(SceneTest, DestroyImmediateRunsHooksAndEmptiesHandlesOfChildren) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->transform());
    Handle<Recorder> childHandle(child);
    app.Step(1 / 60.f);
    journal.clear();
    DestroyImmediate(parent->gameObject());
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                                 "c.OnDestroy"}));
    app.Step(1 / 60.f);
}

TEST_F(SceneTest, SingleObjectAccessorFindsAgainAfterDestruction) {
    SingleObject<Recorder> single;
    Recorder* first = MakeRecorder("first");
    EXPECT_EQ(single.get(), first);
    DestroyImmediate(first->gameObject());
    Recorder* second = MakeRecorder("second");
    EXPECT_EQ(single.get(), second);
}

TEST_F(SceneTest, TemplateCopiesCallTheFactoryAndThePrototypeNeverWakes) {
    int built = 0;
    Template t("thing", [&](Transform* parent) {
        ++built;
        GameObject* o = NewObject("thing", parent);
        o->AddComponent<Recorder>()->label = "thing";
        return o;
    });
    GameObject* proto = t.prototype();
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->isTemplate());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    GameObject* parent = NewObject("parent");
    Recorder* copy = t.Instantiate<Recorder>(parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(built, 2);
    EXPECT_EQ(journal.front(), "thing.Awake");

    // A copy made before or after the first read shares the one prototype.
    Template later("later", [&](Transform* parent) {
        ++built;
        return NewObject("later", parent);
    });
    // Copies are the case here.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    Template before = later;
    GameObject* shared = before.prototype();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    Template after = later;
    EXPECT_EQ(later.prototype(), shared);
    EXPECT_EQ(after.prototype(), shared);
    EXPECT_EQ(built, 3);
}

TEST(TransformTest, WorldPoseFollowsParentsAndKeepsItWhenReparented) {
    Application app;
    GameObject* root = NewObject("root");
    root->transform()->setPosition({10, 0, 0});
    root->transform()->setEulerAngles({0, 90, 0});
    root->transform()->setLocalScale({2, 2, 2});
    GameObject* child = NewObject("child", root->transform());
    child->transform()->setLocalPosition({0, 0, 1});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // +z of a parent turned 90 degrees points along +x
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(child->transform()->forward().x, 1, 1e-4);

    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 12, 1e-4);
    EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
    child->transform()->SetParent(root->transform(), false);
    EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);

    Vector3 local =
        root->transform()->InverseTransformPoint(root->transform()->TransformPoint({1, 2, 3}));
    EXPECT_NEAR(local.x, 1, 1e-4);
    EXPECT_NEAR(local.y, 2, 1e-4);
    EXPECT_NEAR(local.z, 3, 1e-4);
    EXPECT_EQ(root->transform()->Find("child"), child->transform());
}

TEST(TransformTest, PoseVersionChangesWithEveryMoveUpTheChain) {
    Application app;
    GameObject* root = NewObject("root");
    GameObject* mid = NewObject("mid", root->transform());
    GameObject* leaf = NewObject("leaf", mid->transform());
    const Transform* t = leaf->transform();
    uint64_t v = t->poseVersion();
    EXPECT_EQ(t->poseVersion(), v);  // reading changes nothing

    // Two moves of an ancestor, the version read in between but not the pose.
    root->transform()->setLocalPosition({1, 0, 0});
    uint64_t afterFirst = t->poseVersion();
    EXPECT_NE(afterFirst, v);
    root->transform()->setLocalPosition({2, 0, 0});
    EXPECT_NE(t->poseVersion(), afterFirst);

    v = t->poseVersion();
    mid->transform()->setLocalScale({2, 2, 2});
    EXPECT_NE(t->poseVersion(), v);
    v = t->poseVersion();
    GameObject* other = NewObject("other");
    mid->transform()->SetParent(other->transform(), false);
    EXPECT_NE(t->poseVersion(), v);
    v = t->poseVersion();
    root->transform()->setLocalPosition({3, 0, 0});  // no longer an ancestor
    EXPECT_EQ(t->poseVersion(), v);
}

TEST_F(SceneTest, SingleObjectAccessorFindsAnObjectAddedAfterAMiss) {
    SingleObject<Early> single;
    EXPECT_EQ(single.get(), nullptr);
    EXPECT_EQ(single.get(), nullptr);
    GameObject* o = NewObject("early");
    Early* e = o->AddComponent<Early>();
    EXPECT_EQ(single.get(), e);
}

TEST(FrameLoopTest, GameClockDoesNotDriftOverLongRuns) {
    Application app;
    for (int i = 0; i < 36000; ++i) app.Step(1 / 60.f);
    EXPECT_NEAR(Time::time, 600.0f, 1e-3f);
    EXPECT_EQ(Time::frameCount, 36000);
}

TEST(FrameLoopTest, FrameTimeIsCappedThenScaled) {
    Application app;
    Time::timeScale = 0.5f;
    app.Step(0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
}
