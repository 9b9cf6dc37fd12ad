#pragma once
// The tweening package as scene objects use it: named paths, tweens of an object's position, scale,
// rotation and alpha, and a mover along a named path. Tweens count game time, play forward or backward and
// call their finished callbacks once per finished play.
//
// Scene data: { "class": "ScaleTween", "from": [1,1,1], "to": [0,0,0], "duration": 2, "style": "once",
//               "easing": "linear", "delay": 0, "playOnStart": true,
//               "onFinished": { "target": "UI/Dialog", "operation": "onShown" } }

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component_set.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_curve.h"

namespace toval {

class PathComponent;
class TweenComponent;

// Moves the tweens each frame and keeps the named paths.
class TweenSystem final : public EngineSystem {
public:
    void afterEveryFrame(float seconds) override;
    ComponentSet<TweenComponent>& tweens() { return tweens_; }
    ComponentSet<PathComponent>& paths() { return paths_; }

private:
    ComponentSet<TweenComponent> tweens_;
    ComponentSet<PathComponent> paths_;
};

// An ordered list of points (in the object's own space) that objects can be placed on by name. An
// anchored path stays where its points stood in the world when it was first walked, so that the object
// carrying it can travel along it.
class PathComponent final : public KeptInSet<PathComponent, &TweenSystem::paths> {
public:
    static constexpr const char* kClassName = "Path";

    std::string pathName;
    std::vector<Vec3> points;
    bool anchored = false;

    static void describe(ClassBuilder<PathComponent>& c);
    // The curve through the points as they stand in the world now (an anchored path: as they stood when
    // first walked); null for fewer than two points. Built again only when the points or the object's place
    // in the world have changed.
    const Path* worldPath() const;

private:
    mutable std::optional<Path> worldPath_;
    mutable bool built_ = false;
    mutable std::vector<Vec3> builtFrom_;  // the points and the world matrix the path was built for
    mutable glm::mat4 builtAt_{1.0f};
};

// The base of every tween component, so that an object's tweens can be stopped together.
class TweenComponent : public KeptInSet<TweenComponent, &TweenSystem::tweens> {
public:
    bool playOnStart = true;

    virtual void playForward() = 0;
    virtual void playBackward() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Called once each time a play finishes.
    void addOnFinished(std::function<void()> callback) { onFinished_.push_back(std::move(callback)); }

    void attach() override;
    // The frame loop: moves by `seconds` of game time.
    void advance(float seconds);

    // Scene data: the curve, "playOnStart" and "onFinished"; returns the problem or "".
    virtual std::string readData(const nlohmann::json& data, FieldReader& reader);

protected:
    virtual bool step(float seconds) = 0;  // true when a play just finished
    void finished();

    ObjectRef finishedTarget_;
    std::string finishedOperation_;
    std::vector<std::function<void()>> onFinished_;
    bool begun_ = false;
};

// A tween of one value of type T that Apply writes into the object.
template <typename T, typename Apply>
class ValueTween : public TweenComponent {
public:
    void playForward() override { tween().playForward(); }
    void playBackward() override { tween().playBackward(); }
    void stop() override { tween().stop(); }
    bool isPlaying() const override { return tween_ && tween_->isPlaying(); }
    const TweenCurve<T>& curve() const { return curve_; }
    void setCurve(const TweenCurve<T>& curve) {
        curve_ = curve;
        tween_.reset();
    }

    // Adds a tween of this kind to `object` that plays from `from` to `to` over `duration` seconds now.
    template <typename Self>
    static Self* begin(SceneObject& object, T from, T to, float duration);

    std::string readData(const nlohmann::json& data, FieldReader& reader) override;

protected:
    bool step(float seconds) override {
        const bool done = tween().advance(seconds);
        Apply{}(sceneObject(), tween().value());
        return done;
    }
    Tween<T>& tween() {
        if (!tween_) tween_.emplace(curve_);
        return *tween_;
    }

    TweenCurve<T> curve_;
    std::optional<Tween<T>> tween_;
};

struct ApplyPosition {
    void operator()(SceneObject& object, const Vec3& value) const;
};
struct ApplyScale {
    void operator()(SceneObject& object, const Vec3& value) const;
};
struct ApplyRotation {
    void operator()(SceneObject& object, const Vec3& value) const;
};
struct ApplyAlpha {
    void operator()(SceneObject& object, float value) const;
};
struct ApplyPathFraction {
    void operator()(SceneObject& object, float value) const;
};

class MoveTween final : public ValueTween<Vec3, ApplyPosition> {
public:
    static constexpr const char* kClassName = "MoveTween";
    static void describe(ClassBuilder<MoveTween>& c);
};

class ScaleTween final : public ValueTween<Vec3, ApplyScale> {
public:
    static constexpr const char* kClassName = "ScaleTween";
    static void describe(ClassBuilder<ScaleTween>& c);
};

class TurnTween final : public ValueTween<Vec3, ApplyRotation> {
public:
    static constexpr const char* kClassName = "TurnTween";
    static void describe(ClassBuilder<TurnTween>& c);
};

class FadeTween final : public ValueTween<float, ApplyAlpha> {
public:
    static constexpr const char* kClassName = "FadeTween";
    static void describe(ClassBuilder<FadeTween>& c);
};

// Moves its object along a named path; "from"/"to" are fractions of the path (0 and 1 by default).
class MoveOnPath final : public ValueTween<float, ApplyPathFraction> {
public:
    static constexpr const char* kClassName = "MoveOnPath";
    std::string pathName;
    static void describe(ClassBuilder<MoveOnPath>& c);
    // Places `object` at `fraction` of the path named pathName: searched for among all paths once, then kept for
    // as long as its object lives and carries it under that name.
    void place(SceneObject& object, float fraction);

private:
    ObjectRef pathHolder_;
};

// Places `object` on the named path at `fraction` (0 the first point, 1 the last). False when no live
// path has that name.
bool putOnPath(SceneObject& object, std::string_view pathName, float fraction);
// Places `object` on `path` at `fraction`. False when the path has no curve.
bool putOnPath(SceneObject& object, const PathComponent& path, float fraction);
// Stops every tween on `object`.
void stopTweens(SceneObject& object);
}  // namespace toval
