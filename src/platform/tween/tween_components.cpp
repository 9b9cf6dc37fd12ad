/*
 * Puts tweens and paths on scene objects. Scene data reaches a tween through readData, and code
 * starts one through begin; both end in setCurve. After that, TweenSystem calls advance on each
 * live tween once a frame, and a play that ends runs finished(), which calls the callbacks and
 * then the operation named in the scene data. The Apply functors carry a value to the object.
 * MoveOnPath's value is a fraction, which goes through place to a PathComponent's curve in world
 * space.
 */
#include "platform/tween/tween_components.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/object/downcast.h"
#include "platform/object/scene_object.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"

namespace toval {

namespace {

template <typename C>
void describeTween(ClassBuilder<C>& c) {
    // These keys are read from the raw JSON by readData instead of being bound to members one by
    // one, since a curve is loaded and checked as a whole.
    c.extra({"from", "to", "duration", "delay", "style", "easing", "playOnStart", "onFinished"},
            [](C& tween, const nlohmann::json& data, FieldReader& reader) { return tween.readData(data, reader); });
}

}  // namespace

void PathComponent::describe(ClassBuilder<PathComponent>& c) {
    c.field("pathName", &PathComponent::pathName)
        .field("points", &PathComponent::points)
        .field("anchored", &PathComponent::anchored)
        .check([](const PathComponent& p) {
            // Path::fromPoints gives nothing for fewer than two points, so worldPath would return
            // null.
            return p.points.size() < 2 ? std::string("a path needs at least two points") : std::string();
        });
}

const Path* PathComponent::worldPath() const {
    const glm::mat4& at = sceneObject().worldMatrix();
    // An anchored path keeps the curve of its first walk; another follows its points and its object.
    if (!built_ || (!anchored && (at != builtAt_ || points != builtFrom_))) {
        std::vector<Vec3> world;
        world.reserve(points.size());
        for (const Vec3& point : points) world.push_back(sceneObject().toWorld(point));
        // The points are taken to world space before the curve is built, so its length and even
        // speed are in world units even under a scaled object.
        worldPath_ = Path::fromPoints(std::move(world));
        builtFrom_ = points;
        builtAt_ = at;
        built_ = true;
    }
    // Points into this component's own storage, so a later rebuild changes what the caller sees;
    // use it at once and do not keep it.
    return worldPath_ ? &*worldPath_ : nullptr;
}

// Returns an empty string on success, else the problem. A missing key leaves its member as it was,
// and members set before a problem was found stay set.
std::string TweenComponent::readData(const nlohmann::json& data, FieldReader& reader) {
    if (data.contains("playOnStart")) {
        if (!data["playOnStart"].is_boolean()) return "field \"playOnStart\": expected true or false";
        playOnStart = data["playOnStart"].get<bool>();
    }
    if (data.contains("onFinished")) {
        const nlohmann::json& call = data["onFinished"];
        if (!call.is_object() || !call.contains("operation") || !call["operation"].is_string())
            return "field \"onFinished\": expected {\"target\": PATH, \"operation\": NAME}";
        finishedOperation_ = call["operation"].get<std::string>();
        if (call.contains("target")) {
            if (!call["target"].is_string()) return "field \"onFinished\": \"target\" must be an object path";
            // The target is optional: without one, finished() looks for the operation on the
            // tween's own object.
            reader.objectRef(finishedTarget_, call["target"].get<std::string>(), {}, nullptr);
        }
    }
    return {};
}

template <typename T, typename Apply>
std::string ValueTween<T, Apply>::readData(const nlohmann::json& data, FieldReader& reader) {
    std::string problem = TweenComponent::readData(data, reader);
    if (!problem.empty()) return problem;
    // A copy, because the defaults below are added to it and the caller's data is const.
    nlohmann::json curve = data;
    if constexpr (std::is_same_v<T, float>) {
        // A fraction tween runs over the whole range unless told otherwise.
        if (!curve.contains("from")) curve["from"] = 0.0f;
        if (!curve.contains("to")) curve["to"] = 1.0f;
    }
    auto loaded = TweenCurve<T>::fromJson(curve, "");
    // The curve is loaded under an empty name, so a message can start with a bare ": ", which is
    // dropped here.
    if (!loaded.ok()) return loaded.error.rfind(": ", 0) == 0 ? loaded.error.substr(2) : loaded.error;
    setCurve(*loaded.curve);
    return {};
}

template <typename T, typename Apply>
template <typename Self>
Self* ValueTween<T, Apply>::begin(SceneObject& object, T from, T to, float duration) {
    TweenCurve<T> curve;
    curve.from = from;
    curve.to = to;
    // Zero, negative and not-a-number durations all fail the comparison and become a tenth of a
    // millisecond, so the curve never gets a duration of 0.
    curve.duration = duration > 0.0f ? duration : 1e-4f;
    auto* tween = object.add<Self>();
    // The play is started by hand below; with the flag cleared, attach does not start it as well.
    tween->playOnStart = false;
    tween->setCurve(curve);
    tween->playForward();
    return tween;
}

// begun_ is set on the first attach whether or not the tween played, so attaching again does not
// restart it, and setting playOnStart after that has no effect.
void TweenComponent::attach() {
    KeptInSet::attach();
    if (playOnStart && !begun_) playForward();
    begun_ = true;
}

void TweenComponent::advance(float seconds) {
    if (!isLive() || !isPlaying()) return;
    // Nothing touches the tween after finished(), because a callback may have destroyed its
    // object.
    if (step(seconds)) finished();
}

void TweenComponent::finished() {
    // Copy first: a callback may add further callbacks or destroy the object.
    const auto callbacks = onFinished_;
    for (const auto& callback : callbacks) callback();
    if (finishedOperation_.empty()) return;
    // Worked out after the callbacks have run. If one of them destroyed this tween, its own object
    // is not asked for, but a separate target that still exists is still called.
    SceneObject* target = finishedTarget_ ? finishedTarget_.get() : (destroyed() ? nullptr : &sceneObject());
    if (!target) return;
    for (const auto& component : target->components()) {
        const ClassInfo* info = component->classInfo();
        const OperationInfo* operation = info ? info->operation(finishedOperation_) : nullptr;
        if (operation && !component->destroyed()) {
            operation->call(*component, nlohmann::json());
            // Only the first component that offers the operation is called. Leaving at once also
            // matters because the operation may have changed the list being walked.
            return;
        }
    }
}

void ApplyPosition::operator()(SceneObject& object, const Vec3& value) const {
    object.setLocalPosition(value);
}
void ApplyScale::operator()(SceneObject& object, const Vec3& value) const {
    object.setLocalScale(value);
}
void ApplyRotation::operator()(SceneObject& object, const Vec3& value) const {
    object.setLocalEuler(value);
}

// The four lookups are independent, so an object with both a sprite and a label fades both, and
// one with none of these is left alone.
void ApplyAlpha::operator()(SceneObject& object, float value) const {
    if (auto* sprite = object.get<Sprite>()) sprite->setAlpha(value);
    if (auto* label = object.get<Label>()) label->setAlpha(value);
    if (auto* mesh = object.get<MeshDrawer>()) mesh->color.a = value;
    if (auto* text = object.get<Text3D>()) text->color.a = value;
}

// The functor holds no path itself; the MoveOnPath on the same object knows the path's name and
// remembers its holder.
void ApplyPathFraction::operator()(SceneObject& object, float value) const {
    if (auto* mover = object.get<MoveOnPath>()) mover->place(object, value);
}

void MoveTween::describe(ClassBuilder<MoveTween>& c) {
    describeTween(c);
}
void ScaleTween::describe(ClassBuilder<ScaleTween>& c) {
    describeTween(c);
}
void TurnTween::describe(ClassBuilder<TurnTween>& c) {
    describeTween(c);
}
void FadeTween::describe(ClassBuilder<FadeTween>& c) {
    describeTween(c);
}
void MoveOnPath::describe(ClassBuilder<MoveOnPath>& c) {
    c.field("pathName", &MoveOnPath::pathName);
    describeTween(c);
}

// The template bodies are in this .cpp, so each combination used elsewhere must be instantiated
// here. begin is a template of its own, which the class lines do not cover, so each tween class
// started from code needs its own line below. A new tween class needs the same.
template class ValueTween<Vec3, ApplyPosition>;
template class ValueTween<Vec3, ApplyScale>;
template class ValueTween<Vec3, ApplyRotation>;
template class ValueTween<float, ApplyAlpha>;
template class ValueTween<float, ApplyPathFraction>;
template ScaleTween* ValueTween<Vec3, ApplyScale>::begin<ScaleTween>(SceneObject&, Vec3, Vec3, float);
template MoveTween* ValueTween<Vec3, ApplyPosition>::begin<MoveTween>(SceneObject&, Vec3, Vec3, float);
template TurnTween* ValueTween<Vec3, ApplyRotation>::begin<TurnTween>(SceneObject&, Vec3, Vec3, float);
template FadeTween* ValueTween<float, ApplyAlpha>::begin<FadeTween>(SceneObject&, float, float, float);

namespace {

const PathComponent* findPath(Engine& engine, std::string_view pathName) {
    const PathComponent* found = nullptr;
    if (auto* system = engine.system<TweenSystem>())
        system->paths().forEachLive([&](PathComponent& path) {
            // The walk cannot stop early, so the test on found keeps the first of several live
            // paths with the same name.
            if (!found && path.pathName == pathName) found = &path;
        });
    return found;
}

// Checks the remembered holder again on each call: the path must still be there, be live and carry
// the wanted name.
const PathComponent* pathOn(const SceneObject* holder, std::string_view pathName) {
    if (!holder) return nullptr;
    for (const auto& component : holder->components())
        if (auto* path = downcast<PathComponent>(component.get()); path && path->isLive() && path->pathName == pathName)
            return path;
    return nullptr;
}

}  // namespace

// Tries the holder found last time before searching all paths. The search runs again when the
// holder is gone, its path is no longer live, or pathName has changed. If nothing matches, the
// reference is cleared, the object stays where it is, and the next call searches again.
void MoveOnPath::place(SceneObject& object, float fraction) {
    const PathComponent* path = pathOn(pathHolder_.get(), pathName);
    if (!path) {
        path = findPath(object.engine(), pathName);
        pathHolder_ = path ? ObjectRef(&path->sceneObject()) : ObjectRef();
    }
    if (path) putOnPath(object, *path, fraction);
}

// Searches by name on each call and remembers nothing, unlike MoveOnPath::place. False means no
// live path has the name or its curve could not be built.
bool putOnPath(SceneObject& object, std::string_view pathName, float fraction) {
    const PathComponent* found = findPath(object.engine(), pathName);
    return found && putOnPath(object, *found, fraction);
}

bool putOnPath(SceneObject& object, const PathComponent& path, float fraction) {
    const Path* curve = path.worldPath();
    if (!curve) return false;
    // The curve is in world space, hence setPosition and not the setLocalPosition that
    // ApplyPosition uses.
    object.setPosition(curve->pointAt(fraction));
    return true;
}

// Covers every kind of tween on this one object, as they share the TweenComponent base; its
// children are not visited.
void stopTweens(SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* tween = downcast<TweenComponent>(component.get()); tween && !tween->destroyed()) tween->stop();
}

void TweenSystem::afterEveryFrame(float seconds) {
    // Finish callbacks and operations run inside this walk, so they may start or destroy tweens
    // while it is under way.
    tweens_.forEachLive([seconds](TweenComponent& tween) { tween.advance(seconds); });
}

}  // namespace toval
