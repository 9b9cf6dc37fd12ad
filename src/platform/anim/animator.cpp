/*
 * Connects a state machine to a scene object: scene data gives a controller and a speed, attach
 * builds a player from them, and each frame the player's pose and events are applied to the
 * object. Controllers are immutable and can be shared, while the player holds what belongs to one
 * animator. Until attach has made a player, the controls do nothing and the queries give empty
 * answers.
 */
#include "platform/anim/animator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/file_cache.h"
#include "platform/data/json_file.h"
#include "platform/object/scene_object.h"
#include "platform/object/script.h"

namespace toval {

namespace {

// A file has three ways to fail: it cannot be read, it cannot be parsed, or `loaded` carries the
// loader's own error about its contents. describe asks in that order.
struct ControllerFile {
    AnimatorController::LoadResult loaded;
    bool missing = false;  // it cannot be read
    std::string error;     // it cannot be parsed
};

// Every animator of a scene that names a file shares its controller: each file is read once per process.
ControllerFile readControllerFile(const std::string& path) {
    static FileCache<ControllerFile>& cache = *new FileCache<ControllerFile>;  // lives to the end: no teardown at exit
    return cache.get(path, [](const std::string& at) {
        ControllerFile file;
        DataError error;
        std::optional<std::string> text = readDataFile(at, "animation file", error);
        // The reader's own message is dropped here; describe reports a missing file by the
        // controller's name instead.
        file.missing = !text;
        if (!text) return file;
        const std::optional<JsonFile> parsed = JsonFile::parse(std::move(*text), at, error);
        if (parsed)
            file.loaded = AnimatorController::fromFile(*parsed);
        else
            file.error = error.message();
        return file;
    });
}

}  // namespace

void Animator::describe(ClassBuilder<Animator>& c) {
    c.extra({"controller", "speed"}, [](Animator& animator, const nlohmann::json& data, FieldReader& reader) {
        if (data.contains("speed")) {
            const std::string problem = FieldCodec<float>::readPlain(animator.speed_, data["speed"]);
            if (!problem.empty() || animator.speed_ < 0 || animator.speed_ > kFastestSpeed)
                return "field \"speed\": " + outsideProblem(0.0f, kFastestSpeed);
        }
        if (!data.contains("controller")) return std::string("needs a \"controller\"");
        const nlohmann::json& controller = data["controller"];
        AnimatorController::LoadResult loaded;
        if (controller.is_string()) {
            const std::string name = controller.get<std::string>();
            // A name with a slash or two dots is refused before it becomes part of a path, with
            // the same words as for a missing file. A name such as "bow" leads to
            // animations/bow.json under the data folder.
            if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
                return "field \"controller\": there is no animation controller named " + echo(name);
            const ControllerFile file = readControllerFile(reader.dataFolder() + "/animations/" + name + ".json");
            if (file.missing) return "field \"controller\": there is no animation controller named " + echo(name);
            if (!file.error.empty()) return "field \"controller\": " + file.error;
            loaded = file.loaded;
        } else {
            loaded = AnimatorController::fromJson(controller, "controller");
        }
        if (!loaded.ok()) return "field \"controller\": " + loaded.error;
        for (const AnimState& state : loaded.controller->states()) {
            // Each speed is within its limit alone, but they multiply: an animator at 2 with a
            // state at kFastestSpeed would play at twice the limit. This can be checked only here,
            // where both are known.
            if (animator.speed_ * state.speed > kFastestSpeed) {
                return fmt::format(
                    "field \"speed\": {} times the speed {} of state {} plays it {} times as fast, more than {}",
                    animator.speed_, state.speed, echo(state.name), animator.speed_ * state.speed, kFastestSpeed);
            }
        }
        // Set last, so data that fails a check above leaves no new controller behind.
        animator.controller_ = loaded.controller;
        return std::string();
    });
}

void Animator::attach() {
    KeptInSet::attach();
    // A second attach keeps the player and with it the current state. A copied animator brings
    // controller and speed but no player, so it gets its own here.
    if (controller_ && !player_) {
        player_.emplace(controller_);
        player_->setSpeed(speed_);
    }
}

void Animator::setTrigger(std::string_view trigger) {
    // Before attach the trigger is dropped, not kept for later; the same goes for resetTrigger and
    // play.
    if (player_) player_->setTrigger(trigger);
}

void Animator::resetTrigger(std::string_view trigger) {
    if (player_) player_->resetTrigger(trigger);
}

void Animator::play(std::string_view state) {
    if (player_) player_->play(state);
}

std::string_view Animator::currentStateName() const {
    return player_ ? player_->currentStateName() : std::string_view();
}

float Animator::normalizedTime() const {
    return player_ ? player_->normalizedTime() : 0.0f;
}

void Animator::setSpeed(float speed) {
    // Kept here as well, so that a speed set before attach reaches the player when it is made.
    speed_ = speed;
    if (player_) player_->setSpeed(speed);
}

void Animator::advance(float seconds) {
    if (!player_ || !isLive()) return;
    const std::vector<std::string_view> events = player_->advance(seconds);
    SceneObject& object = sceneObject();
    // A pose holds only the values its state has keys for; the others are left as they are, free
    // for other code to set.
    const auto apply = [](SceneObject& target, const AnimPose& pose) {
        if (pose.position) target.setLocalPosition(*pose.position);
        if (pose.rotation) target.setLocalEuler(*pose.rotation);
        if (pose.scale) target.setLocalScale(*pose.scale);
    };
    apply(object, player_->pose());
    // Parts are looked up by path on each call, and a path with no child under it is skipped.
    for (const auto& [path, pose] : player_->partPoses())
        if (SceneObject* part = object.findChild(path)) apply(*part, pose);
    // Events come after the pose, so an operation finds the object already moved for this frame.
    // Each script that offers the operation is called, not just the first.
    for (std::string_view event : events) {
        bool handled = false;
        for (const auto& component : object.components()) {
            const ClassInfo* info = component->classInfo();
            const OperationInfo* operation = info ? info->operation(event) : nullptr;
            // An earlier call may have destroyed a component, hence the check each time.
            // Components that are not scripts are passed over even if they have an operation of
            // that name.
            if (!operation || component->destroyed() || !downcast<Script>(component.get())) continue;
            operation->call(*component, nlohmann::json());
            handled = true;
        }
        if (!handled)
            engine().log().error("animation event on \"" + object.path() + "\": no script offers " + echo(event));
    }
}

void AnimationSystem::afterEveryFrame(float seconds) {
    animators_.forEachLive([seconds](Animator& animator) { animator.advance(seconds); });
}

}  // namespace toval
