// Copies of templates kept for spawning: a copy destroyed whole is made over and handed out again, as new as
// a copy built then; one that lost its template's shape is freed.
#include <gtest/gtest.h>

#include "platform/physics/physics_components.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

// A bolt: its script points at its own tip, which carries a body of its own.
constexpr const char* kRange = R"({
    "templates": {"bolt": {"name": "Bolt", "tag": "Flying", "components": [
        {"class": "Probe", "label": "bolt", "logFrames": false, "counter": 1, "target": "~/Tip"}],
      "children": [{"name": "Tip", "position": [0.5, 0, 0], "components": [
        {"class": "Probe", "label": "tip", "logFrames": false}, {"class": "RigidBody", "useGravity": false}]}]}},
    "objects": [{"name": "Bow", "components": [{"class": "Probe", "label": "bow", "logFrames": false,
                                                 "target": "@template:bolt"}]},
                {"name": "Elsewhere"}]})";

class SpareCopiesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(load(kRange));
        frames(1);
    }
    const SceneObject& bolt() { return *engine().findPath("Bow")->get<Probe>()->target; }
    SceneObject* shoot(Vec3 at = {0, 0, 0}) { return engine().spawn(bolt(), at, Quat(1, 0, 0, 0)); }

    // The copy is the template's, as a copy built now would be.
    static void expectNew(SceneObject& copy) {
        EXPECT_EQ(copy.name(), "Bolt");
        EXPECT_EQ(copy.tag(), "Flying");
        EXPECT_EQ(copy.parent(), nullptr);
        ASSERT_EQ(copy.childCount(), 1u);
        SceneObject& tip = *copy.child(0);
        EXPECT_EQ(tip.name(), "Tip");
        EXPECT_TRUE(tip.ownActive());
        EXPECT_EQ(tip.localPosition(), Vec3(0.5f, 0, 0));
        ASSERT_EQ(copy.components().size(), 1u);
        ASSERT_EQ(tip.components().size(), 2u);
        const Probe& probe = *copy.get<Probe>();
        EXPECT_EQ(probe.counter, 1);
        EXPECT_EQ(probe.label, "bolt");
        EXPECT_EQ(probe.target.get(), &tip);  // its own tip, never the template's or an earlier copy's
        const RigidBody& body = *tip.get<RigidBody>();
        EXPECT_EQ(body.velocity(), Vec3(0.0f));
        EXPECT_TRUE(copy.isLive());
        EXPECT_TRUE(tip.isLive());
    }
};

TEST_F(SpareCopiesTest, ACopyDestroyedWholeIsHandedOutAgainAsNewWithHandlesToItGone) {
    SceneObject* first = shoot({1, 2, 3});
    expectNew(*first);
    SceneObject& tip = *first->child(0);
    // Play changes everything a copy holds.
    first->setName("Spent");
    first->setTag("Untagged");
    first->get<Probe>()->counter = 9;
    first->get<Probe>()->target = engine().find("Elsewhere");
    tip.setLocalPosition({7, 7, 7});
    tip.get<RigidBody>()->push({0, 5, 0}, Push::velocity);
    frames(2);
    tip.setActive(false);
    first->setParent(engine().find("Elsewhere"));
    const ObjectRef oldBolt = first->ref();
    const ObjectRef oldTip = tip.ref();
    const Ref<Probe> oldProbe(first->get<Probe>());
    engine().destroy(first);
    frames(1);

    const size_t before = lines().size();
    SceneObject* again = shoot({4, 5, 6});
    EXPECT_EQ(again, first);  // the same copy, made over
    expectNew(*again);
    EXPECT_EQ(again->position(), Vec3(4, 5, 6));
    EXPECT_FALSE(oldBolt);
    EXPECT_FALSE(oldTip);
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(engine().find("Elsewhere")->childCount(), 0u);
    EXPECT_EQ(Lines(lines().begin() + long(before), lines().end()), (Lines{"bolt loaded @4", "tip loaded @4"}));
    frames(1);
    EXPECT_EQ(Lines(lines().begin() + long(before), lines().end()),
              (Lines{"bolt loaded @4", "tip loaded @4", "bolt firstFrame @4", "tip firstFrame @4"}));
}

// Handed out again, a copy runs and is found in the order a copy built now would be: after every object
// that was there before it.
TEST_F(SpareCopiesTest, AKeptCopyComesAfterTheObjectsThatWereThereBeforeIt) {
    SceneObject* first = shoot();
    first->get<Probe>()->logFrames = true;
    SceneObject* second = shoot();
    second->get<Probe>()->label = "second";
    second->get<Probe>()->logFrames = true;
    engine().destroy(first);
    frames(1);
    SceneObject* third = shoot();
    third->get<Probe>()->label = "third";
    third->get<Probe>()->logFrames = true;
    EXPECT_EQ(third, first);
    EXPECT_EQ(engine().find("Bolt"), second);
    EXPECT_EQ(engine().findAllWithTag("Flying"), (std::vector<SceneObject*>{second, third}));
    const size_t before = lines().size();
    frames(1);
    EXPECT_EQ(Lines(lines().begin() + long(before), lines().end()),
              (Lines{"third firstFrame @2", "tip firstFrame @2", "second physicsStep @2", "third physicsStep @2",
                     "second everyFrame @2", "third everyFrame @2", "second guiPass @2", "third guiPass @2"}));
}

// Whatever became of a copy's shape, the next spawn has the template's: a copy that lost it is freed (and
// what was moved away from it lives on), one that only gained a child it took down with it is kept.
TEST_F(SpareCopiesTest, WhateverACopysShapeBecameTheNextSpawnHasTheTemplates) {
    struct Case {
        const char* what;
        void (*change)(Engine&, SceneObject& copy);
    };
    const Case cases[] = {
        {"its tip moved to another object",
         [](Engine& engine, SceneObject& copy) { copy.child(0)->setParent(engine.find("Elsewhere")); }},
        {"a component added", [](Engine&, SceneObject& copy) { copy.add<Probe>()->label = "added"; }},
        {"a component destroyed",
         [](Engine& engine, SceneObject& copy) { engine.destroyComponent(copy.child(0)->get<RigidBody>()); }},
        {"its tip destroyed a frame before it",
         [](Engine& engine, SceneObject& copy) { engine.destroy(copy.child(0)); }},
        {"a child added", [](Engine& engine, SceneObject& copy) { engine.createObject("Extra", &copy); }},
    };
    for (const Case& c : cases) {
        SetUp();
        SceneObject* copy = shoot();
        c.change(engine(), *copy);
        frames(1);
        engine().destroy(copy);
        frames(1);
        SceneObject* next = shoot();
        SCOPED_TRACE(c.what);
        expectNew(*next);
        frames(1);
    }
    SetUp();
    SceneObject* copy = shoot();
    SceneObject* tip = copy->child(0);
    tip->setParent(engine().find("Elsewhere"));
    engine().destroy(copy);
    frames(1);
    EXPECT_TRUE(tip->isLive());
    EXPECT_EQ(engine().find("Tip"), tip);
}

// Copies are prepared before play; a scene that replaces this one frees every copy of its templates.
TEST_F(SpareCopiesTest, PreparedCopiesAreHandedOutAndGoWithTheirScene) {
    engine().prepareCopies(bolt(), 3);
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 4; ++i) copies.push_back(shoot());
    for (SceneObject* copy : copies) expectNew(*copy);
    for (SceneObject* copy : copies) engine().destroy(copy);
    frames(1);
    ASSERT_TRUE(load(kRange));
    frames(1);
    SceneObject* copy = shoot();
    expectNew(*copy);
}

}  // namespace
}  // namespace toval::test
