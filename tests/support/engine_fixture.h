#pragma once
// Loads a tiny scene from inline JSON and runs real frames of the engine, with the log kept in memory.
// The engine's own classes and the test probe; the game's tests load the game's classes too (game_fixture.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/app/engine_parts.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/probe.h"

namespace toval::test {

// `base`'s classes with the test probe on top.
inline ClassRegistry withProbe(const ClassRegistry& base) {
    ClassRegistry classes(&base);
    classes.add<Probe>();
    return classes;
}

// The classes of the engine's parts with the test probe on top.
inline const ClassRegistry& testClasses() {
    static const ClassRegistry engineClasses = [] {
        ClassRegistry classes;
        registerEngineClasses(classes);
        return classes;
    }();
    static const ClassRegistry registry = withProbe(engineClasses);
    return registry;
}

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(const ClassRegistry& classes = testClasses()) : classes_(classes) {}

    void SetUp() override { makeEngine(""); }

    void makeEngine(const std::string& dataFolder) {
        engine_.reset();
        log_ = std::make_unique<Log>();
        log_->keepLines(true);
        prefs_ = PrefStore::open(":memory:", DamagedPolicy::Refuse).store;
        catalogue_ = dataFolder.empty() ? nullptr : std::make_unique<SceneCatalogue>(dataFolder);
        EngineConfig config;
        config.registry = &classes_;
        config.scenes = catalogue_.get();
        config.prefs = prefs_.get();
        config.log = log_.get();
        engine_ = std::make_unique<Engine>(config);
        addEngineSystems(*engine_);
    }

    bool load(const std::string& json, const std::string& name = "test") {
        return engine_->loadSceneFromText(json, name + ".json", name);
    }
    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine_->input().beginFrame();
            engine_->frame(seconds);
        }
    }
    // A tap: down on one frame, up on the next, as a finger does.
    void tapAt(Vec2 pixel) {
        engine_->input().beginFrame();
        engine_->input().pointerPress(pixel);
        engine_->frame(1.0f / 60.0f);
        engine_->input().beginFrame();
        engine_->input().pointerRelease();
        engine_->frame(1.0f / 60.0f);
    }
    // A tap on the named control, wherever it is on the screen.
    void tap(const std::string& control) {
        const ControlLocator* controls = engine_->system<ControlLocator>();
        const std::optional<Vec2> at = controls ? controls->locate(control) : std::nullopt;
        ASSERT_TRUE(at) << "no control named " << control << " on the screen";
        tapAt(*at);
    }
    // A tap where the named widget is drawn, whatever lies over it: a finger on a covered control.
    void tapOver(const std::string& control) {
        const SceneObject* object = engine_->find(control);
        ASSERT_TRUE(object) << "no control named " << control;
        tapAt(uiOf(*engine_)->uiToPixel(uiPlacement(*object).centre));
    }
    Engine& engine() { return *engine_; }
    const std::vector<std::string>& lines() const { return log_->lines(); }
    bool logged(const std::string& line) const {
        return std::find(lines().begin(), lines().end(), line) != lines().end();
    }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : lines())
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    const ClassRegistry& classes_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SceneCatalogue> catalogue_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace toval::test
