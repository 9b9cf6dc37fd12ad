#pragma once
// The engine the scripts run in: the objects of the running scene, the frame loop, game time, input,
// timed sequences, scene loading, and the services (log, preference store, random numbers).
//
// One frame, in this order:
//   1. input of this frame (fed by the caller before frame())
//   2. first-frame steps (start) of scripts that have not started
//   3. physics steps while a full step of game time is owed: physicsStep, the world step, then contacts
//   4. every-frame steps (everyFrame), then the engine parts that follow them (animation, tweens, sound)
//   5. due timed sequences and delayed calls, then due delayed destroys
//   6. drawing, then the GUI pass (guiPass)
//   7. end of frame: sequences waiting for it, a requested scene load, freeing destroyed objects

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/spare_copies.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/object/named.h"
#include "platform/object/scene_object.h"
#include "platform/random/random.h"
#include "platform/time/sequence.h"
#include "platform/time/time.h"

namespace toval {

class ClassRegistry;
class PrefStore;
class Script;
class SceneCatalogue;

// A part of the engine that takes part in the frame (physics, animation, audio, UI ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the physics steps, before the every-frame steps (the UI turns the pointer into presses here).
    virtual void beforeEveryFrame() {}
    // One physics step of `seconds` game time, after the scripts' physicsStep.
    virtual void physicsStep(float seconds) { (void)seconds; }
    // After the every-frame steps; `seconds` is this frame's game time.
    virtual void afterEveryFrame(float seconds) { (void)seconds; }
    // Drawing (the renderer and anything that feeds it).
    virtual void draw() {}
    // The running scene is about to be replaced.
    virtual void sceneUnloading() {}
};

// Parts that answer the questions of other parts without their knowing each other, found by what they
// answer like any other part (engine.system<ControlLocator>()).

// Where a named control sits on the screen, in pixels from the bottom-left (the UI answers: its widgets, and
// other objects as the main camera sees them). Without one no control is found.
class ControlLocator : public EngineSystem {
public:
    virtual std::optional<Vec2> locate(std::string_view name) const = 0;
};

// Which names of one kind exist, for scene data to be checked against (the audio part answers for its
// clips; `toval scenes check` for every kind it has read). Without one every name of that kind is accepted.
template <Named kind>
class NameCatalogue : public EngineSystem {
public:
    virtual bool contains(std::string_view name) const = 0;
};

struct EngineConfig {
    const ClassRegistry* registry = nullptr;  // required; outlives the engine
    const SceneCatalogue* scenes = nullptr;   // where scenes are loaded from; may be null in tests
    PrefStore* prefs = nullptr;               // required; outlives the engine
    Log* log = nullptr;                       // required
    uint64_t seed = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
public:
    // Physics steps one frame runs at most; time owed beyond them is dropped, so that a frame always ends.
    // Enough for the longest headless frame (1 s) at the normal step.
    static constexpr int kMostPhysicsStepsPerFrame = 50;

    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Time& time() { return time_; }
    // The input as the player gives it; the UI reads it, and the input sources feed it.
    Input& input() { return input_; }
    // The input as the scripts see it: nothing at all (an idle pointer, no keys) while something covers the
    // screen, and a touch that went down on the cover stays the cover's until it is lifted.
    const Input& scriptInput() const;
    // `cover` lies over the whole screen, above every scene, for as long as it lives (an advert).
    void coverScreen(SceneObject& cover);
    Log& log() { return *log_; }
    PrefStore& prefs() { return *prefs_; }
    Random& random() { return random_; }
    // The run's seed, for a draw of its own that no other draw may shift (a level's wind).
    uint64_t seed() const { return seed_; }
    const ClassRegistry& registry() const { return *registry_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // Runs one frame of `realSeconds` (the headless runner's fixed frame time, or the clock in play).
    void frame(double realSeconds);

    // App notifications, delivered to every live script at once.
    void notifyFocus(bool focused);
    void notifyPause(bool paused);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Objects. A new object joins the running scene at once: its scripts wake as they are added.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // A deep copy (children, components, field values) of `original`; handles inside the original's tree
    // point at the copy's parts. The copy is top-level, active, and its scripts have woken when this
    // returns; they start on the next first-frame step. A copy of a template is one kept from an earlier
    // spawn or prepared when there is one (SpareCopies), as new as a copy built now. Null, with the problem
    // logged once, when the scene would hold more of a class than a scene may (ClassInfo::mostInAScene):
    // colliders, particle effects ...
    SceneObject* spawn(const SceneObject& original, const Vec3& position, const Quat& rotation);
    // Builds copies of the template `original` now, so that `count` spawns of it build nothing.
    void prepareCopies(const SceneObject& original, size_t count);
    // A new top-level object built from template `name` as a scene entry {"template": NAME} would be, its
    // `loaded` steps run when this returns; null, with the problems logged, when the template cannot be built
    // or passes a limit as spawn() does.
    SceneObject* spawnTemplate(std::string_view name);
    // The component T on the root of such a copy; null, with the problem logged and nothing of the copy left,
    // also when the root carries no T.
    template <typename T>
    T* spawnTemplateWith(std::string_view name);
    // From the call on the object (and its children) get no callbacks and test as gone; they are freed
    // at the end of the frame. With a delay, counted in game time.
    void destroy(SceneObject* object, float delaySeconds = 0.0f);
    void destroyComponent(Component* component);
    // Kept objects (top-level) survive scene loads with their scripts' state.
    void keepAcrossLoads(SceneObject* object);

    // Lookups see only live objects.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Follows a "A/B/C" path from the top of the scene; inactive objects included.
    SceneObject* findPath(std::string_view path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every component of type T that is not destroyed, on live objects, searching every object: for tools such
    // as the level bot; engine parts keep ComponentSets instead.
    template <typename T>
    void forEach(const std::function<void(T&)>& visit) const;

    // Scenes. loadScene takes effect at the end of the frame; a name the catalogue lacks logs an error and
    // the current scene goes on.
    void loadScene(std::string_view name);
    // Loads at once (before the first frame, and in tests). False, with the reason logged, on failure.
    bool loadSceneNow(std::string_view name);
    // Loads a scene given as JSON text (tests); `where` names it in errors.
    bool loadSceneFromText(const std::string& text, const std::string& where, std::string sceneName);
    const std::string& activeSceneName() const { return sceneName_; }
    // "field "aimCam" of shooot on "GameManager"" for a handle that is a script's field, or "".
    std::string fieldHolding(const void* handle) const;
    const SceneCatalogue* scenes() const { return scenes_; }

    // Timed sequences and delayed calls, owned by a script.
    void startSequence(Script& owner, std::string_view name, Sequence sequence);
    void stopSequences(const Script& owner, std::string_view name);
    void stopAllSequences(const Script& owner);
    void callAfter(Script& owner, float seconds, std::function<void()> call);
    size_t runningSequences() const;

    // Engine parts taking part in the frame, in the order added. Asked for many times a frame.
    template <typename S>
    S* system() const {
        for (const auto& system : systems_)
            if (S* typed = downcast<S>(system.get())) return typed;
        return nullptr;
    }
    void addSystem(std::unique_ptr<EngineSystem> system);

    // Scene building: objects made detached belong to nobody until adopted; adopt() hands them to the
    // engine (as templates: kept for spawning, never live) without waking them.
    std::unique_ptr<SceneObject> makeDetached(std::string name);
    void adopt(std::vector<std::unique_ptr<SceneObject>>&& objects, bool asTemplates);
    // All scripts, in the stable order callbacks run in.
    const std::vector<Script*>& scripts() const { return scripts_; }
    // Called by objects as they change.
    void objectActivated(SceneObject& object, bool active);
    void componentAdded(Component& component);

private:
    friend class SceneObject;
    struct SequenceEntry;
    struct DelayedDestroy {
        ObjectRef object;
        double at;  // game time
    };

    struct Waking {
        SceneObject* object;
        SceneObject* parent;  // its children stop waking once it is destroyed
    };
    void wake(SceneObject& root);
    void wakeComponent(Component& component);
    void runStarts();
    void runPhysicsSteps();
    void runUpdates();
    void runSequences(WaitKind kind);
    void runDelayedDestroys();
    void runGui();
    void endFrame();
    void resumeSequence(size_t index);
    std::unique_ptr<SequenceEntry> newSequenceEntry(Script& owner);
    template <typename Ended>
    void retireSequences(Ended ended);
    void cancelSequencesBelow(SceneObject& object);
    void tellActiveChanged(SceneObject& object);
    void markDestroyed(SceneObject& object);
    void freeDestroyed();
    bool screenCovered();
    void noteTouchOnCover();
    void cancelSequences(const std::function<bool(const SequenceEntry&)>& match);
    bool replaceScene(const std::string& name, const std::string& text, const std::string& where);
    void dropSpawned(SceneObject& root, std::string_view name, std::string_view lacking);
    // What adding `added` to the scene would pass of the most a scene holds of a class, or "".
    // What adding the tree `added` (a template about to be copied, or a copy built) would pass, or "".
    std::string passesALimitPerScene(const SceneObject& added) const;
    // Logs `problem` the first time in the running scene: a script may try the same every frame.
    void tellOnce(const std::string& problem);

    const ClassRegistry* registry_;
    const SceneCatalogue* scenes_;
    PrefStore* prefs_;
    Log* log_;
    uint64_t seed_ = 0;
    Random random_;
    Time time_;
    Input input_;
    std::vector<ObjectRef> covers_;
    bool touchOnCover_ = false;
    int screenWidth_;
    int screenHeight_;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object of the scene, live or destroyed
    SpareCopies spares_;                                 // copies of templates waiting to be spawned
    std::vector<SceneObject*> roots_;                    // top-level objects, in scene order
    std::vector<Script*> scripts_;                       // every script, in creation order
    std::vector<Component*> destroyedComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Waking> waking_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::vector<std::unique_ptr<SequenceEntry>> endedSequences_;  // for the next ones, so that starting builds nothing
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    float physicsOwed_ = 0.0f;
    bool hasDestroyed_ = false;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::set<std::string, std::less<>> toldOnce_;
};

template <typename T>
T* Engine::spawnTemplateWith(std::string_view name) {
    SceneObject* root = spawnTemplate(name);
    T* part = root ? root->get<T>() : nullptr;
    if (root && !part) dropSpawned(*root, name, T::kClassName);
    return part;
}

template <typename T>
void Engine::forEach(const std::function<void(T&)>& visit) const {
    for (const auto& object : objects_) {
        if (!object->isLive()) continue;
        for (const auto& component : object->components()) {
            if (component->destroyed()) continue;
            if (T* typed = downcast<T>(component.get())) visit(*typed);
        }
    }
}

}  // namespace toval
