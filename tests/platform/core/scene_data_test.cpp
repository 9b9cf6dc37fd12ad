/*
 * Loads scenes from JSON text, or by name from the tests' data folder, into an engine and looks at
 * what comes of them: the objects and components built, the references between them, and the lines
 * written to the log. A scene is checked as a whole before it takes over, so most failure tests
 * first have a scene running and then see that it is still there. Templates are tested placed in a
 * scene, checked alone and spawned at run time. The last tests cover lookups, reparenting and
 * operations called by name on objects that a scene has built.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_loader.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

class SceneDataTest : public EngineFixture {
protected:
    // The engine reads the tests' own data folder, so the templates and named scenes used below
    // are found there and not among the game's.
    void SetUp() override { makeEngine(std::string(TOVAL_SOURCE_DIR) + "/tests/platform/core/data"); }
    // Gives null when nothing stands at the path. Tests that use the result straight away count on
    // the ASSERT that their scene loaded.
    Probe* probeAt(const std::string& path) {
        SceneObject* object = engine().findPath(path);
        return object ? object->get<Probe>() : nullptr;
    }
};

TEST_F(SceneDataTest, BrokenScenesNameFilePlaceAndProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // An error points at the key at fault. In the second case "class" starts at column 44; with
    // "Probe" as its value the next key starts at 62, the column given for the bad fields. For a
    // list the column stays at the field's key and the message adds the item, counted from 0, so
    // the 3 in ["A", 3] is item 1. An object with no name of its own yet is called by its key
    // path, such as objects[0]. Objects inside others are named by path, so the sign of a placed
    // post is "Post/Sign".
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "test.json:1:28: not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
         "test.json:1:44: object \"A\": unknown component class \"Nope\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Probe", "labl": "x"}]}]}]})",
         "test.json:1:89: object \"A/B\", component \"Probe\": unknown field \"labl\""},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "waitSeconds": "soon"}]}]})",
         "test.json:1:62: object \"A\", component \"Probe\", field \"waitSeconds\": expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "target": "Nowhere/Thing"}]}]})",
         "test.json:1:62: object \"A\", component \"Probe\", field \"target\": there is no object at "
         "\"Nowhere/Thing\""},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"class": "Probe", "partner": "A"}]}]})",
         "test.json:1:77: object \"B\", component \"Probe\", field \"partner\": object \"A\" has no Probe"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "targets": ["A", 3]}]}]})",
         "test.json:1:62: object \"A\", component \"Probe\", field \"targets\": item 1: expected an object path"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "test.json:1:28: object \"A\", \"position\": expected a list of 3 numbers"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})", "test.json:1:28: object \"A\": unknown key \"colour\""},
        {R"({"objects": [{"template": "nothing_like_it"}]})",
         "test.json:1:15: objects[0]: there is no template named \"nothing_like_it\""},
        {R"({"objects": [{"template": "../scenes/first"}]})",
         "test.json:1:15: objects[0]: there is no template named \"../scenes/first\""},
        {R"({"templates": {"loop": {"template": "loop"}}, "objects": [{"template": "loop"}]})", "contains itself"},
        {R"({"objects": [{"template": "post", "overrides": {"Sgn": {"active": false}}}]})",
         "override \"Sgn\": template \"post\" has no such part"},
        {R"({"objects": [{"components": []}]})", "every object needs a \"name\""},
        {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "target": "~"}]}]})",
         "\"~\" is only meaningful inside a template"},
        {R"({"things": []})", "test.json:1:2: things: unknown key \"things\" at the top"},
        {"{\"objects\": [\n  {\"name\": \"A\",\n   \"components\": [{\"class\": \"Probe\", \"waitSeconds\": 1e400}]}]}",
         "test.json:3:53: the number 1e400 is too large"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"name\": \"B\"}]}",
         "test.json:2:3: objects[0].name: this key is given twice"},
        // A part a template file gives is found in that file.
        {R"({"objects": [{"template": "post", "overrides": {"Sign": {"components": [{"class": "Probe", "lbl": 1}]}}}]})",
         "test.json:1:92: object \"Post/Sign\", component \"Probe\": unknown field \"lbl\""},
        {R"({"objects": [{"template": "misspelt_sign"}]})",
         "templates/misspelt_sign.json:3:38: object \"Sign\", component \"Probe\": unknown field \"lable\""},
        // An instance that patches the component leaves the template's own fault in the template's file.
        {R"({"objects": [{"template": "misspelt_sign", "components": [{"class": "Probe", "label": "x"}]}]})",
         "templates/misspelt_sign.json:3:38: object \"Sign\", component \"Probe\": unknown field \"lable\""},
        // An override patches its part: naming a template there, or overriding parts, would be lost.
        {R"({"objects": [{"template": "post", "overrides": {"Sign": {"template": "post"}}}]})",
         "test.json:1:58: object \"Post/Sign\": unknown key \"template\" in an override"},
        {R"({"objects": [{"template": "post", "overrides": {"Sign": {"overrides": {}}}}]})",
         "test.json:1:58: object \"Post/Sign\": unknown key \"overrides\" in an override"},
        {R"({"objects": [{"template": "post", "overrides": {"Sign": {"tag": 5}}}]})",
         "test.json:1:58: object \"Post/Sign\", \"tag\": expected text"},
        {R"({"objects": [{"template": "post", "overrides": {"Sign": {"components": [{"class": "Probe", "target": "~/No"}]}}}]})",
         "test.json:1:92: object \"Post/Sign\", component \"Probe\", field \"target\": there is no object at \"~/No\""},
    };
    for (const Case& c : cases) {
        // gtest calls SetUp once per test, so the loop calls it again to build a new engine for
        // each case.
        SetUp();
        // Gives the broken scene something to replace; without it the check for "Running" below
        // would mean nothing.
        ASSERT_TRUE(load(R"({"objects": [{"name": "Running"}]})"));
        EXPECT_FALSE(load(c.json)) << c.json;
        bool found = false;
        // Looks for the message anywhere in any line, since one broken scene may log several
        // errors, and some cases give only the part of the message that matters.
        for (const auto& line : lines()) found = found || line.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.message << "\" for " << c.json
                           << "\ngot: " << (lines().empty() ? "(nothing)" : lines().front());
        // Nothing of the broken scene is kept and the running one goes on.
        EXPECT_NE(engine().find("Running"), nullptr) << c.json;
        EXPECT_EQ(engine().activeSceneName(), "test");
    }
}

// Clip names are checked against the engine's clip catalogue; an engine without one (a tool that reads no
// sounds) takes any name.
TEST_F(SceneDataTest, ClipNamesAreCheckedOnlyAgainstAClipCatalogue) {
    // Replaces the engine made by SetUp with one on the default data folder, as "click" can only
    // pass where a catalogue lists it.
    makeEngine(SceneCatalogue::defaultDataFolder());
    // Builds the same scene each time with only the clip name changed, so that the name alone
    // decides whether it loads.
    auto horn = [](const std::string& clip) {
        return R"({"objects": [{"name": "Horn", "components": [{"class": "SoundSource", "clip": ")" + clip +
               R"("}]}]})";
    };
    EXPECT_TRUE(load(horn("click")));
    EXPECT_FALSE(load(horn("clik")));
    EXPECT_TRUE(
        logged("error: test.json:1:71: object \"Horn\", component \"SoundSource\", field \"clip\": there is "
               "no sound clip named \"clik\""))
        << ::testing::PrintToString(lines());

    // Only the registry, preferences and log are set here, which leaves the engine without a clip
    // catalogue. The last two are borrowed from the fixture, which outlives this local engine.
    EngineConfig config;
    config.registry = &testClasses();
    config.prefs = prefs_.get();
    config.log = log_.get();
    Engine bare(config);
    // The very name refused above is taken here, so the check depends on the catalogue and not on
    // the component class.
    EXPECT_TRUE(bare.loadSceneFromText(horn("clik"), "test.json", "test"));
}

TEST_F(SceneDataTest, EveryErrorOfAFileIsReported) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "A", "components": [{"class": "Probe", "labl": 1, "counter": 1.5}]},
                                       {"name": "B", "components": [{"class": "Nope"}]}]})"));
    // Three faults: the unknown field "labl", the 1.5 given to a whole-number field, and the
    // unknown class "Nope". The count shows that checking goes on past a fault, both within a
    // component and on to the next object.
    EXPECT_EQ(linesStartingWith("error: test.json").size(), 3u);
}

// A template checked on its own is checked in full but for its paths into the scene around it.
TEST_F(SceneDataTest, ATemplateAloneLeavesOnlyPathsIntoTheSceneUnchecked) {
    const std::string folder = std::string(TOVAL_SOURCE_DIR) + "/tests/platform/core/data/templates/";
    // The lookout's target, "Tower/Flag", lies outside the template, so on its own the template
    // cannot tell whether the path is right and reports nothing.
    EXPECT_TRUE(buildTemplate(engine(), "lookout", folder + "lookout.json").errors.empty());
    const std::vector<std::string> errors =
        buildTemplate(engine(), "misspelt_sign", folder + "misspelt_sign.json").errors;
    // ASSERT, because errors[0] is read next. An unknown field can be judged without a scene, so
    // it is reported even here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              folder + "misspelt_sign.json:3:38: object \"Sign\", component \"Probe\": unknown field \"lable\"");
    // Placed in a scene that has no Tower, the same template now fails, and the error names the
    // template's file, where the path is written.
    EXPECT_FALSE(load(R"({"objects": [{"template": "lookout"}]})"));
    EXPECT_FALSE(linesStartingWith("error: " + folder +
                                   "lookout.json:3:58: object \"Lookout\", component \"Probe\", field \"target\": "
                                   "there is no object at \"Tower/Flag\"")
                     .empty())
        << ::testing::PrintToString(lines());
}

TEST_F(SceneDataTest, TemplatesWithOverridesAndReferencesByPath) {
    // Gate is an instance of "post" with its own name, position and label, and an override that
    // moves its part Sign. Watcher refers to objects by path, itself included.
    ASSERT_TRUE(load(R"({"objects": [
        {"template": "post", "name": "Gate", "position": [5, 0, 0],
         "components": [{"class": "Probe", "label": "gate"}],
         "overrides": {"Sign": {"position": [0, 3, 0]}}},
        {"name": "Watcher", "components": [{"class": "Probe", "logFrames": false,
            "target": "Gate/Sign", "targets": ["Gate", "Watcher"], "partner": "Gate", "offset": [1, 2, 3]}]}]})"));
    SceneObject* gate = engine().findPath("Gate");
    ASSERT_NE(gate, nullptr);
    // The scene text gives no tag, so "Prop" comes from the template.
    EXPECT_EQ(gate->tag(), "Prop");
    // Naming a class the template already has patches that component: the label is replaced, and
    // fields left out keep the template's values, as the next check shows.
    EXPECT_EQ(gate->get<Probe>()->label, "gate");
    EXPECT_FALSE(gate->get<Probe>()->logFrames);  // kept from the template
    EXPECT_EQ(gate->child(0)->localPosition(), Vec3(0, 3, 0));
    // The override sets the local position, and the world position adds the parent's: (5, 0, 0) +
    // (0, 3, 0) = (5, 3, 0).
    EXPECT_EQ(gate->child(0)->position(), Vec3(5, 3, 0));
    EXPECT_EQ(probeAt("Gate/Sign")->target.get(), gate);  // "~" is the instance's root
    Probe* watcher = probeAt("Watcher");
    EXPECT_EQ(watcher->target.get(), gate->child(0));
    ASSERT_EQ(watcher->targets.size(), 2u);
    EXPECT_EQ(watcher->targets[1].get(), engine().findPath("Watcher"));
    // The path names an object, but the field holds a component, so loading looks up the Probe on
    // "Gate".
    EXPECT_EQ(watcher->partner.get(), gate->get<Probe>());
    EXPECT_EQ(watcher->offset, Vec3(1, 2, 3));
}

TEST_F(SceneDataTest, SpawningATemplateCopiesTheTreeAndRepointsItsOwnParts) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Spawner", "components": [{"class": "Probe", "logFrames": false, "target": "@template:post"}]}]})"));
    // "@template:post" makes the field refer to the template itself, not to an object placed in
    // the scene; this is how a component gets something to spawn.
    SceneObject* postTemplate = probeAt("Spawner")->target.get();
    ASSERT_NE(postTemplate, nullptr);
    EXPECT_TRUE(postTemplate->isTemplate());
    EXPECT_EQ(engine().find("Post"), nullptr);  // templates are never part of the scene

    // The two copies differ in place and turn. Quat takes w first, so (1, 0, 0, 0) is no turn.
    SceneObject* first = engine().spawn(*postTemplate, {1, 0, 0}, quatFromEuler({0, 90, 0}));
    SceneObject* second = engine().spawn(*postTemplate, {2, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_EQ(first->childCount(), 1u);
    // The sign's target is the root of its own tree. Copied as it stands it would still point into
    // the template, so each copy must have it moved to its own root.
    EXPECT_EQ(first->child(0)->get<Probe>()->target.get(), first);
    EXPECT_EQ(second->child(0)->get<Probe>()->target.get(), second);
    EXPECT_EQ(first->get<Probe>()->label, "post");
    // A turn about y leaves heights alone, so the sign stays at 2; the tolerance covers rounding
    // in the rotation.
    EXPECT_NEAR(first->child(0)->position().y, 2.0f, 1e-5f);
    // Two spawns give exactly two lines of each kind. A third would mean that the template's own
    // components had been started as well.
    EXPECT_EQ(linesStartingWith("post loaded").size(), 2u);
    EXPECT_EQ(linesStartingWith("sign loaded").size(), 2u);
}

TEST_F(SceneDataTest, SceneLoadsAtEndOfFrameAndKeptObjectsSurvive) {
    // loadSceneNow swaps scenes at once, while loadScene below only asks for the swap.
    ASSERT_TRUE(engine().loadSceneNow("first"));
    frames(1);
    SceneObject* keeper = engine().findPath("Keeper");
    // A value the scene file does not give: it is still 41 later only if this very object is kept
    // and not built anew.
    keeper->get<Probe>()->counter = 41;
    engine().keepAcrossLoads(keeper);
    engine().loadScene("second");
    EXPECT_EQ(engine().activeSceneName(), "first");  // the rest of the frame runs in the old scene
    frames(1);
    EXPECT_EQ(engine().activeSceneName(), "second");
    EXPECT_EQ(engine().find("Loader"), nullptr);
    // The same pointer, so the kept object has not moved in memory and pointers to it stay good
    // across the load.
    ASSERT_EQ(engine().find("Keeper"), keeper);
    EXPECT_EQ(keeper->get<Probe>()->counter, 41);
    // One line in all: a kept object is not told a second time that it has loaded.
    EXPECT_EQ(linesStartingWith("keeper loaded").size(), 1u);
    // The new scene's object is loaded in the frame that makes the swap, logged as 1, but gets its
    // first frame only in the next, logged as 2.
    EXPECT_TRUE(logged("newcomer loaded @1"));
    frames(1);
    EXPECT_TRUE(logged("newcomer firstFrame @2"));
}

TEST_F(SceneDataTest, UnknownOrBrokenSceneLeavesTheCurrentOneRunning) {
    ASSERT_TRUE(engine().loadSceneNow("first"));
    // One name has no scene at all, the other has one that does not load; both must end the same
    // way.
    for (const char* name : {"no_such_scene", "broken"}) {
        engine().loadScene(name);
        frames(1);
        EXPECT_EQ(engine().activeSceneName(), "first") << name;
        // The scene's name alone would not show that its objects survived, so an object that
        // belongs to "first" is looked up too.
        EXPECT_NE(engine().find("Loader"), nullptr) << name;
    }
    EXPECT_FALSE(linesStartingWith("error: cannot load scene \"no_such_scene\": there is no such scene").empty());
    EXPECT_FALSE(linesStartingWith("error: scene \"broken\" not loaded; staying in \"first\"").empty());
}

TEST_F(SceneDataTest, LookupsSeeActiveObjectsButChildNumbersSeeAll) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Root", "children": [{"name": "Hidden", "active": false, "tag": "Target"},
                                      {"name": "Shown", "tag": "Target"}]}]})"));
    // Hidden is inactive, so find passes over it, and only Shown is counted under the tag they
    // share.
    EXPECT_EQ(engine().find("Hidden"), nullptr);
    EXPECT_EQ(engine().findAllWithTag("Target").size(), 1u);
    SceneObject* root = engine().findPath("Root");
    // Child numbers follow the order in the file and include inactive objects, so switching one
    // off does not shift the others. A number past the end gives null.
    EXPECT_EQ(root->child(0)->name(), "Hidden");
    EXPECT_EQ(root->child(1)->name(), "Shown");
    EXPECT_EQ(root->child(2), nullptr);
    root->child(1)->setTag("Untagged");
    // A changed tag counts at once. Hidden still carries "Target" but is inactive, so nothing is
    // found.
    EXPECT_EQ(engine().findWithTag("Target"), nullptr);
}

TEST_F(SceneDataTest, ReparentingKeepsTheWorldPose) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Wheel", "position": [0, 2, 0], "euler": [0, 0, 30], "scale": [2, 2, 2]},
        {"name": "Arrow", "position": [1, 2, 0], "euler": [0, 90, 0]}]})"));
    SceneObject* wheel = engine().findPath("Wheel");
    SceneObject* arrow = engine().findPath("Arrow");
    // To stay where it is under a parent turned by 30 degrees and scaled by 2, the arrow needs new
    // local values: its offset (1, 0, 0) becomes about (0.433, -0.25, 0) and its scale 0.5.
    arrow->setParent(wheel);
    EXPECT_EQ(wheel->child(0), arrow);
    EXPECT_NEAR(glm::distance(arrow->position(), Vec3(1, 2, 0)), 0.0f, 1e-5f);
    // Forward is the local z axis; 90 degrees about y turns it to x.
    EXPECT_NEAR(glm::length(arrow->forward() - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(arrow->worldScale().x, 1.0f, 1e-5f);
    // A quarter turn about z carries the offset (1, 0, 0) to (0, 1, 0), so from the wheel's centre
    // at (0, 2, 0) the arrow ends at (0, 3, 0).
    wheel->rotate({0, 0, 1}, 90);  // the arrow turns with the wheel
    EXPECT_NEAR(glm::distance(arrow->position(), Vec3(0, 3, 0)), 0.0f, 1e-5f);
    // Leaving a parent keeps the world pose as well, so the arrow stays where the wheel took it.
    arrow->setParent(nullptr);
    EXPECT_EQ(wheel->childCount(), 0u);
    EXPECT_NEAR(glm::distance(arrow->position(), Vec3(0, 3, 0)), 0.0f, 1e-5f);
}

TEST_F(SceneDataTest, OperationsAreCalledByName) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"class": "Probe", "logFrames": false}]}]})"));
    Probe* probe = probeAt("A");
    const ClassInfo* info = probe->classInfo();
    ASSERT_NE(info, nullptr);
    // call returns the problem as text, and an empty string means it worked. The argument is a
    // JSON value, so its type can only be checked when the call is made.
    EXPECT_EQ(info->operation("add")->call(*probe, 5), "");
    EXPECT_EQ(probe->counter, 5);
    EXPECT_EQ(info->operation("add")->call(*probe, "five"), "expected a whole number");
    // An unknown name gives null, so a caller with a name it has not checked must test the result
    // before using it.
    EXPECT_EQ(info->operation("missing"), nullptr);
}

}  // namespace
}  // namespace toval::test
