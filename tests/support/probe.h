/*
 * Turns what the engine does to an object into log lines that a test can compare word for word.
 * The callbacks end in say(), which adds the probe's label and the frame number, so both order and
 * timing show. Fields set through describe() choose what is logged or started: logFrames covers
 * the per-frame lines, logInput the pointer and key lines, and a wait time of zero or more runs
 * waitFor() as a sequence.
 */
#pragma once
// A script that writes its callbacks to the log, so that tests can read back what ran, in order.

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/object/script.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

namespace toval::test {

class Probe : public Script {
public:
    static constexpr const char* kClassName = "Probe";
    std::string label = "probe";
    bool logFrames = true;
    bool destroySelfOnLoad = false;
    float waitTime = -1.0f;  // >= 0: start a "wait" sequence on start
    ObjectRef target;
    std::vector<ObjectRef> targets;
    bool logInput = false;  // pointer and "back" key changes, and one random draw on start
    Ref<Probe> partner;
    Vec3 offset{0.0f};
    int counter = 0;
    inline static int shared = 7;

    // The name "waitSeconds" goes with the member waitTime: a member called waitSeconds would hide
    // the function that waitFor() awaits.
    static void describe(ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label)
            .field("logFrames", &Probe::logFrames)
            .field("destroySelfOnLoad", &Probe::destroySelfOnLoad)
            .field("waitSeconds", &Probe::waitTime)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("counter", &Probe::counter)
            .field("partner", &Probe::partner)
            .field("offset", &Probe::offset)
            .field("logInput", &Probe::logInput)
            .op("poke", &Probe::poke)
            .op("add", &Probe::add)
            .op("whoPressed", &Probe::whoPressed)
            .classField(&Probe::shared);
    }

    void loaded() override {
        say("loaded");
        if (destroySelfOnLoad) destroy(&sceneObject());
    }
    void firstFrame() override {
        say("firstFrame");
        if (waitTime >= 0.0f) startSequence("wait", waitFor(waitTime));
        // Drawn only with logInput on, so other probes take nothing from the random sequence.
        if (logInput) say("dice " + std::to_string(random().range(0, 1000)));
    }
    void everyFrame() override {
        if (logFrames) say("everyFrame");
        if (!logInput) return;
        const Vec2 at = input().pointerPosition();
        // The casts drop the fraction: a pointer at 100.7, 300.2 is logged as "100,300".
        const std::string where = std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
        if (input().pointerDown()) say("pointer down " + where);
        if (input().pointerUp()) say("pointer up " + where);
        if (input().keyDown("back")) say("back down");
    }
    void physicsStep() override {
        if (logFrames) say("physicsStep");
    }
    void guiPass() override {
        if (logFrames) say("guiPass");
    }
    void destroying() override { say("destroying"); }
    void focusChanged(bool focused) override { say(focused ? "focus true" : "focus false"); }
    void contactBegan(const Collision& collision) override {
        say("contact " + (collision.other ? collision.other->name() : std::string("?")));
    }
    void triggerEntered(Component& other) override { say("trigger " + other.sceneObject().name()); }
    void triggerLeft(Component& other) override { say("left " + other.sceneObject().name()); }

    void poke() { say("poke"); }
    // Writes no line; the sum shows only in counter.
    void add(int amount) { counter += amount; }
    void whoPressed() {
        const UiSystem* ui = uiOf(engine());
        // Without a UI system the line reads "pressed nothing", the same as when no control is
        // pressed.
        SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
        say("pressed " + (pressed ? pressed->name() : std::string("nothing")));
    }
    void pointerEntered() override { say("enter"); }
    void pointerLeft() override { say("leave"); }

    // A coroutine: seconds is taken by value, so its frame keeps a copy across the wait. The frame
    // numbers on the two lines show how long it lasted.
    Sequence waitFor(float seconds) {
        say("wait begins");
        co_await waitSeconds(seconds);
        say("wait ends");
    }

    // With the default label, poke() on frame 3 gives "probe poke @3".
    void say(const std::string& what) const { log(label + " " + what + " @" + std::to_string(time().frameCount())); }
};

}  // namespace toval::test
