/*
 * Runs the scene: frame() moves time, scripts, engine systems, sequences and drawing forward in a
 * fixed order, and endFrame() then does the work that would upset a running pass. Objects enter
 * through adopt(), which lists them, and wake(), which attaches their parts and calls loaded();
 * they leave by being marked destroyed and are dropped later in freeDestroyed(). Callbacks may
 * spawn, destroy or start sequences at almost any point, so passes walk by index up to a count
 * taken beforehand, and removal from the shared lists waits. A scene change builds the new scene
 * in full before the old one is marked destroyed.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/data/json_file.h"
#include "platform/object/class_registry.h"
#include "platform/object/script.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/scene/scene_loader.h"

namespace toval {

namespace {
// The engines that are running, to name the field behind a handle that points nowhere.
std::vector<const Engine*>& runningEngines() {
    // Built on first use, so an engine constructed during static initialisation still finds the
    // list ready.
    static std::vector<const Engine*> engines;
    return engines;
}
}  // namespace

// One started sequence or one delayed call, told apart by whether `handle` or `call` is set.
// Entries live behind unique_ptr so that a pointer to one survives growth of the vector while its
// body runs.
struct Engine::SequenceEntry {
    Script* owner = nullptr;
    ObjectRef ownerObject;
    std::string name;
    Sequence::Handle handle;     // null for a delayed call
    std::function<void()> call;  // a delayed call
    WaitKind waiting = WaitKind::None;
    double wakeAt = 0.0;  // game time, for WaitKind::Seconds
    long wakeFrame = 0;   // for WaitKind::NextFrame
    // Only a mark: the entry stays in sequences_ until retireSequences() takes it out, so a script
    // can stop sequences while runSequences() is walking the list.
    bool cancelled = false;
    // True while the coroutine body is on the call stack. Retiring the entry then would destroy
    // the frame that is executing, so the conditions given to retireSequences() all exclude it.
    bool running = false;

    ~SequenceEntry() { end(); }
    // Kept for the next sequence or call, its name's storage with it.
    void end() {
        // Destroying the coroutine also destroys the locals it held at its last wait. The handle
        // is cleared next, so that end() can run again from the destructor without a second
        // destroy.
        if (handle) handle.destroy();
        handle = {};
        call = nullptr;
        owner = nullptr;
        ownerObject = {};
    }
};

// `registry` must not be null, as it is dereferenced here for the spare copies and to reset the
// class fields.
Engine::Engine(const EngineConfig& config)
    : registry_(config.registry),
      scenes_(config.scenes),
      prefs_(config.prefs),
      log_(config.log),
      seed_(config.seed),
      random_(config.seed),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      spares_(*config.registry) {
    registry_->resetClassFields();
    runningEngines().push_back(this);
}

Engine::~Engine() {
    // Taken off the list first, so that a gone reference met during teardown does not search an
    // engine that is half dismantled.
    std::erase(runningEngines(), this);
    // Coroutine locals go first, while the objects and systems they may refer to still exist.
    // Components then detach while the systems are still there, and the systems go last. Scripts
    // get no destroying() call on this path.
    sequences_.clear();
    for (const auto& object : objects_)
        for (const auto& component : object->components())
            if (component->attached_) component->detach();
    systems_.clear();
}

// Neither side drops below one pixel: a size of 0 by 720 is kept as 1 by 720, so that dividing by
// a side never divides by zero.
void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

const Input& Engine::scriptInput() const {
    // Static because the function returns a reference; this one object stands for idle input on
    // every call.
    static const Input nothing;
    // Being const, this cannot prune covers_ as screenCovered() does, so it looks for one cover
    // that still exists and passes over the gone ones.
    const bool covered =
        std::any_of(covers_.begin(), covers_.end(), [](const ObjectRef& cover) { return bool(cover); });
    return covered || touchOnCover_ ? nothing : input_;
}

void Engine::coverScreen(SceneObject& cover) {
    covers_.push_back(ObjectRef(&cover));
}

bool Engine::screenCovered() {
    std::erase_if(covers_, [](const ObjectRef& cover) { return !cover; });
    return !covers_.empty();
}

// At a frame's start: a touch held or lifted while the screen is covered is the cover's; once the cover is
// gone, it stays so until it has been lifted, and a new touch is the scene's again.
void Engine::noteTouchOnCover() {
    // The frame of the lift counts as touching. If the cover goes while a finger is down, the flag
    // holds through the held frames and the lift frame, and clears on the frame after, so scripts
    // never see the release of a press they were not shown.
    const bool touching = input_.pointerHeld() || input_.pointerUp();
    if (screenCovered())
        touchOnCover_ = touching;
    else
        touchOnCover_ = touchOnCover_ && touching && !input_.pointerDown();
}

// Takes ownership. The order of adding is the order the frame calls the systems in and the order
// system() searches. Not to be called from a system's own frame hook: those loops hold iterators
// into systems_, which growth would invalidate.
void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------- the frame

void Engine::frame(double realSeconds) {
    // Has to come first, since the physics debt and the waits below are reckoned from this frame's
    // time.
    time_.beginFrame(realSeconds);
    // Settled before any script runs, so that scriptInput() gives one answer about the touch for
    // the whole frame.
    noteTouchOnCover();
    if (prefs_) prefs_->beginFrame();
    runStarts();
    runPhysicsSteps();
    for (const auto& system : systems_) system->beforeEveryFrame();
    runUpdates();
    for (const auto& system : systems_) system->afterEveryFrame(time_.frameTime());
    // Also resumes the sequences that wait for the next frame; those waiting for the end of the
    // frame are left to endFrame().
    runSequences(WaitKind::Seconds);
    runDelayedDestroys();
    for (const auto& system : systems_) system->draw();
    runGui();
    endFrame();
    time_.endFrame();
}

void Engine::runStarts() {
    // Scripts started here may spawn objects; those start on the next frame's pass.
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* script = scripts_[i];
        if (script->started_ || !script->loaded_ || !script->isLive()) continue;
        // Set before the call, so that firstFrame() is not entered again if the script's own code
        // leads back here.
        script->started_ = true;
        script->firstFrame();
    }
}

// Turns frame time into whole steps and carries the rest over. With a step of 0.02 s and 0.05 s
// owed, two steps run and 0.01 s waits for the next frame; a short frame may run none.
void Engine::runPhysicsSteps() {
    physicsOwed_ += time_.frameTime();
    const float step = time_.physicsStepTime();
    for (int steps = 0; physicsOwed_ >= step; ++steps) {
        // Reached only when a further step is still owed after the limit. The whole debt is
        // dropped, not just one step, or a slow frame would make the next ones slower still.
        if (steps == kMostPhysicsStepsPerFrame) {
            physicsOwed_ = 0.0f;
            return;
        }
        physicsOwed_ -= step;
        // Counted anew for each step, so a script added during one step is within reach of the
        // next, though it is passed over until it has started.
        const size_t count = scripts_.size();
        for (size_t i = 0; i < count; ++i) {
            Script* script = scripts_[i];
            if (script->started_ && script->isLive()) script->physicsStep();
        }
        for (const auto& system : systems_) system->physicsStep(step);
    }
}

// Scripts added by a callback lie beyond `count` and wait for a later pass. The indexes hold
// because scripts_ shrinks only in freeDestroyed(), which the frame reaches at its end; scripts
// destroyed meanwhile are still listed and fail isLive().
void Engine::runUpdates() {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* script = scripts_[i];
        if (script->started_ && script->isLive()) script->everyFrame();
    }
}

void Engine::runGui() {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* script = scripts_[i];
        if (script->started_ && script->isLive()) script->guiPass();
    }
}

// Asks for loaded_ where the frame passes ask for started_, so a script that has woken but not yet
// had its first frame is told too.
void Engine::notifyFocus(bool focused) {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i)
        if (scripts_[i]->loaded_ && scripts_[i]->isLive()) scripts_[i]->focusChanged(focused);
}

void Engine::notifyPause(bool paused) {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i)
        if (scripts_[i]->loaded_ && scripts_[i]->isLive()) scripts_[i]->pauseChanged(paused);
}

void Engine::endFrame() {
    // Must precede freeDestroyed(): this pass reads each entry's owner to cancel the sequences of
    // destroyed scripts, and the owner's memory is released there.
    runSequences(WaitKind::EndOfFrame);
    if (pendingScene_) {
        // The request is emptied before the load runs, so a loadScene() made by a script waking in
        // the new scene is kept for the end of the next frame and not wiped out.
        const std::string name = std::exchange(pendingScene_, std::nullopt).value();
        loadSceneNow(name);
    }
    freeDestroyed();
    if (log_) log_->endFrame();
}

// ---------------------------------------------------------------- sequences

std::unique_ptr<Engine::SequenceEntry> Engine::newSequenceEntry(Script& owner) {
    std::unique_ptr<SequenceEntry> entry;
    if (endedSequences_.empty()) {
        entry = std::make_unique<SequenceEntry>();
    } else {
        entry = std::move(endedSequences_.back());
        endedSequences_.pop_back();
    }
    // A reused entry comes with its handle and call already emptied by end(), but its old name is
    // still in place: each caller has to set or clear it.
    entry->owner = &owner;
    entry->ownerObject = ObjectRef(&owner.sceneObject());
    entry->waiting = WaitKind::None;
    entry->wakeAt = 0.0;
    entry->wakeFrame = 0;
    entry->cancelled = false;
    entry->running = false;
    return entry;
}

// Moves the entries that stay to the front in their old order and the ended ones to the reuse
// list: of three with the second ended, the first and third remain. Until an ended entry is met,
// each is moved onto itself, which a unique_ptr survives.
template <typename Ended>
void Engine::retireSequences(Ended ended) {
    auto next = sequences_.begin();
    for (auto& entry : sequences_) {
        if (!ended(*entry)) {
            *next++ = std::move(entry);
            continue;
        }
        entry->end();
        endedSequences_.push_back(std::move(entry));
    }
    sequences_.erase(next, sequences_.end());
}

// Takes over the coroutine. If there is none, or the script or its object is already destroyed,
// the entry goes straight to the reuse list and the body is not resumed. Equal names are allowed;
// stopSequences() stops them all.
void Engine::startSequence(Script& owner, std::string_view name, Sequence sequence) {
    std::unique_ptr<SequenceEntry> entry = newSequenceEntry(owner);
    entry->name = name;
    entry->handle = sequence.release();
    if (!entry->handle || owner.destroyed() || owner.sceneObject().destroyed()) {
        entry->end();
        endedSequences_.push_back(std::move(entry));
        return;
    }
    sequences_.push_back(std::move(entry));
    // Like a call: the body runs at once up to its first wait.
    resumeSequence(sequences_.size() - 1);
}

// Never runs the call at once, even for zero seconds: it waits for a pass of runSequences(). Asked
// at game time 12.0 with 1.5 seconds, it is due from 13.5. It counts game time, so a changed time
// scale stretches or shortens the wait.
void Engine::callAfter(Script& owner, float seconds, std::function<void()> call) {
    std::unique_ptr<SequenceEntry> entry = newSequenceEntry(owner);
    entry->name.clear();
    entry->call = std::move(call);
    entry->waiting = WaitKind::Seconds;
    entry->wakeAt = time_.time() + seconds;
    sequences_.push_back(std::move(entry));
}

void Engine::resumeSequence(size_t index) {
    SequenceEntry* entry = sequences_[index].get();
    // Guards the entry while the body runs, which may stop its own sequence or cause entries to be
    // retired. A stopped body still carries on to its next wait and is then not resumed.
    entry->running = true;
    entry->waiting = WaitKind::None;
    entry->handle.resume();
    // The vector may have grown while the body ran; the entry itself has not moved.
    entry->running = false;
    if (entry->handle.done()) {
        entry->cancelled = true;
        return;
    }
    // The wait the body left in its promise when it suspended. Both wake values are filled in for
    // every kind, but runSequences() reads only the one that fits.
    const SequenceWait wait = entry->handle.promise().wait;
    entry->waiting = wait.kind;
    entry->wakeAt = time_.time() + wait.seconds;
    // A body that waits in frame 10 gets 11. Without the extra one, a sequence started in
    // everyFrame() would resume in the same frame, as the sequence pass comes later in it.
    entry->wakeFrame = time_.frameCount() + 1;
}

void Engine::runSequences(WaitKind kind) {
    // Entries added by the bodies below are left for a later pass, so a call that schedules itself
    // again with no delay cannot loop here for ever.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceEntry* entry = sequences_[i].get();
        // The order of the tests matters: `owner` is a plain pointer that may dangle once its
        // object is freed, so the object's handle is asked first.
        if (entry->cancelled || !entry->ownerObject || entry->owner->destroyed()) {
            entry->cancelled = true;
            continue;
        }
        const bool due = (kind == WaitKind::EndOfFrame && entry->waiting == WaitKind::EndOfFrame) ||
                         (kind == WaitKind::Seconds &&
                          ((entry->waiting == WaitKind::Seconds && time_.time() >= entry->wakeAt) ||
                           (entry->waiting == WaitKind::NextFrame && time_.frameCount() >= entry->wakeFrame)));
        if (!due) continue;
        if (entry->call) {
            entry->cancelled = true;
            // Moved to a local, so that the function stays alive while it runs whatever happens to
            // the entry. The entry was marked cancelled beforehand, so it fires once.
            auto call = std::move(entry->call);
            call();
        } else {
            resumeSequence(i);
        }
    }
    // Only after the loop, since retiring shifts the entries the loop reaches by index.
    retireSequences([](const SequenceEntry& entry) { return entry.cancelled && !entry.running; });
}

void Engine::cancelSequences(const std::function<bool(const SequenceEntry&)>& match) {
    for (const auto& entry : sequences_)
        if (match(*entry)) entry->cancelled = true;
}

// Marks matching sequences and frees nothing, so a script may call it from inside the sequence it
// stops. Delayed calls are passed over, here and in stopAllSequences().
void Engine::stopSequences(const Script& owner, std::string_view name) {
    cancelSequences([&](const SequenceEntry& e) { return e.owner == &owner && !e.call && e.name == name; });
}

void Engine::stopAllSequences(const Script& owner) {
    cancelSequences([&](const SequenceEntry& e) { return e.owner == &owner && !e.call; });
}

size_t Engine::runningSequences() const {
    return size_t(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) { return !e->cancelled && !e->call; }));
}

// ---------------------------------------------------------------- objects

std::unique_ptr<SceneObject> Engine::makeDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

// Hands over ownership and fills the lists in the order given, which decides the order of
// callbacks. Parents must be set already, since an object without one becomes a root. Templates
// enter objects_ alone, which keeps them out of the script passes and path lookups.
void Engine::adopt(std::vector<std::unique_ptr<SceneObject>>&& objects, bool asTemplates) {
    for (auto& object : objects) {
        object->template_ = asTemplates;
        // From here on componentAdded() lists a new script itself; scripts added earlier are
        // collected just below. The flag is what keeps a script from being listed twice or not at
        // all.
        object->adopted_ = true;
        if (!asTemplates) {
            if (!object->parent_) roots_.push_back(object.get());
            for (const auto& component : object->components_)
                if (auto* script = downcast<Script>(component.get())) scripts_.push_back(script);
        }
        objects_.push_back(std::move(object));
    }
    objects.clear();
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    auto object = makeDetached(std::move(name));
    SceneObject* raw = object.get();
    // Linked as the last child before adopt(), which would otherwise list the object among the
    // roots.
    if (parent) raw->setParentRaw(parent, parent->childCount());
    std::vector<std::unique_ptr<SceneObject>> single;
    single.push_back(std::move(object));
    adopt(std::move(single), false);
    wake(*raw);
    return raw;
}

namespace {

// A copy of a template as spawn builds it: its objects root first, each parent before its children.
struct CopyBuild {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<const SceneObject*> originals;  // beside `objects`
    // Original object to its copy, used to turn the handles copied with the fields.
    RefRemap remap;
};

// Copies one object and then its live children, adding each to `build` as it goes. The copies are
// not adopted yet, so adding components here wakes nothing.
void cloneTree(const ClassRegistry& registry, Engine& engine, const SceneObject& original, SceneObject* parent,
               CopyBuild& build) {
    auto copy = engine.makeDetached(original.name());
    SceneObject* raw = copy.get();
    raw->setTag(original.tag());
    raw->setActive(original.ownActive());
    raw->setLocalPosition(original.localPosition());
    raw->setLocalRotation(original.localRotation());
    raw->setLocalScale(original.localScale());
    if (parent) raw->setParent(parent, false);
    for (const auto& component : original.components())
        if (!component->destroyed()) raw->addComponent(registry.clone(*component));
    build.remap[&original] = raw;
    build.objects.push_back(std::move(copy));
    build.originals.push_back(&original);
    for (SceneObject* child : original.children())
        if (!child->destroyed()) cloneTree(registry, engine, *child, raw, build);
}

CopyBuild copyTree(const ClassRegistry& registry, Engine& engine, const SceneObject& original) {
    CopyBuild build;
    cloneTree(registry, engine, original, nullptr, build);
    // A second pass, because a field may point to an object that is cloned later than its holder;
    // only now does the map cover the whole tree.
    for (const auto& object : build.objects) {
        for (const auto& component : object->components()) {
            const ClassInfo* info = component->classInfo();
            if (!info) continue;
            for (const FieldInfo& field : info->fields)
                if (field.remap) field.remap(*component, build.remap);
        }
    }
    return build;
}

}  // namespace

// Uses a waiting spare or builds a copy, then places, adopts and wakes it. The position is set
// before waking, so that loaded() already sees it. Null means a limit per scene was passed, which
// callers have to expect.
SceneObject* Engine::spawn(const SceneObject& original, const Vec3& position, const Quat& rotation) {
    if (const std::string problem = passesALimitPerScene(original); !problem.empty()) {
        tellOnce("scene " + echo(sceneName_) + ": spawning " + echo(original.name()) + " " + problem +
                 ": it is not spawned");
        return nullptr;
    }
    SpawnedCopy* spare = spares_.take(original);
    CopyBuild build;
    if (!spare) {
        build = copyTree(*registry_, *this, original);
        // Only copies of templates are tracked for reuse. The objects stay in `build`, since they
        // are adopted below like those of a spare.
        if (original.isTemplate()) spares_.track(original, build.objects, build.originals, std::move(build.remap));
    }
    std::vector<std::unique_ptr<SceneObject>>& objects = spare ? spare->waiting : build.objects;
    SceneObject* root = objects.front().get();
    // A copy is active even when its original was switched off; children keep their own setting.
    root->setActive(true);
    root->setLocalPosition(position);
    root->setLocalRotation(rotation);
    adopt(std::move(objects), false);
    wake(*root);
    return root;
}

void Engine::prepareCopies(const SceneObject& original, size_t count) {
    if (!original.isTemplate()) return;
    // Tops up to `count`: with one copy waiting and three asked for, two are built.
    for (size_t waiting = spares_.waitingFor(original); waiting < count; ++waiting) {
        CopyBuild build = copyTree(*registry_, *this, original);
        spares_.prepare(original, std::move(build.objects), std::move(build.originals), std::move(build.remap));
    }
    // Handing them out then grows none of the scene's lists.
    const SpareCopies::Waiting waiting = spares_.waiting();
    // Room for the waiting copies of every template, not just this one, since any of them may be
    // handed out next.
    objects_.reserve(objects_.size() + waiting.objects);
    roots_.reserve(roots_.size() + waiting.copies);
    scripts_.reserve(scripts_.size() + waiting.scripts);
}

// Attaches and loads a component at most once each. Both flags are set before their callbacks, so
// a callback that leads back here repeats nothing, and an object switched off and on again does
// not load its scripts twice.
void Engine::wakeComponent(Component& component) {
    if (!component.attached_) {
        component.attached_ = true;
        component.attach();
    }
    auto* script = downcast<Script>(&component);
    if (script && !script->loaded_ && !script->destroyed()) {
        script->loaded_ = true;
        script->loaded();
    }
}

void Engine::wake(SceneObject& root) {
    // Depth first, each object's children as they were once its own parts woke. The stack is the engine's,
    // so that waking builds nothing; a script that spawns as it wakes wakes the copy on top of it.
    const size_t base = waking_.size();
    waking_.push_back({&root, nullptr});
    while (waking_.size() > base) {
        const Waking next = waking_.back();
        waking_.pop_back();
        if (next.parent && next.parent->destroyed()) continue;
        SceneObject& object = *next.object;
        // An inactive object is left together with everything below it, as its children are not
        // pushed; objectActivated() wakes them later.
        if (object.destroyed() || object.template_ || !object.active()) continue;
        object.woken_ = true;
        // Engine parts first, so that a script waking up finds its object's body, camera or sprite ready.
        for (size_t pass = 0; pass < 2; ++pass) {
            // By index with the size read each time, because a waking script may add components.
            // One added this way may have been woken by componentAdded() already, and
            // wakeComponent() then does nothing more. A script that destroys its object ends the
            // loop.
            for (size_t i = 0; i < object.components_.size() && !object.destroyed(); ++i) {
                Component& component = *object.components_[i];
                const bool isScript = downcast<Script>(&component) != nullptr;
                if (!component.destroyed() && isScript == (pass == 1)) wakeComponent(component);
            }
        }
        // Pushed last to first so that the first child is popped first: children 1, 2, 3 go on as
        // 3, 2, 1 and wake as 1, 2, 3.
        for (size_t i = object.children_.size(); i-- > 0;) waking_.push_back({object.children_[i], &object});
    }
}

void Engine::componentAdded(Component& component) {
    SceneObject& object = component.sceneObject();
    // Before adoption, adopt() will list the script; in a template it must never be listed, or the
    // template itself would run.
    if (!object.adopted_ || object.template_) return;
    if (auto* script = downcast<Script>(&component)) scripts_.push_back(script);
    if (object.isLive()) wakeComponent(component);
}

void Engine::objectActivated(SceneObject& object, bool active) {
    if (active)
        wake(object);
    else
        cancelSequencesBelow(object);  // they do not come back
    tellActiveChanged(object);
}

// Matches by object, so the sequences of every script on it are stopped. Delayed calls are left to
// run even while the object is inactive.
void Engine::cancelSequencesBelow(SceneObject& object) {
    cancelSequences([&object](const SequenceEntry& e) { return e.ownerObject.get() == &object && !e.call; });
    for (SceneObject* child : object.children_) cancelSequencesBelow(*child);
}

// The object first, then its children from the last to the first.
void Engine::tellActiveChanged(SceneObject& object) {
    for (const auto& component : object.components_)
        if (component->attached_ && !component->destroyed()) component->activeChanged();
    // A callback may have removed children meanwhile, so the index is checked again before use.
    for (size_t i = object.children_.size(); i-- > 0;)
        if (i < object.children_.size()) tellActiveChanged(*object.children_[i]);
}

// Marks the whole tree and frees nothing, so pointers held further up the call stack stay valid
// until freeDestroyed(). The object is marked before any callback, which makes handles test as
// gone and lets a second destroy() from destroying() return at once.
void Engine::markDestroyed(SceneObject& object) {
    if (object.anchor_->destroyed) return;
    object.anchor_->destroyed = true;
    hasDestroyed_ = true;
    for (const auto& child : object.children_) markDestroyed(*child);
    for (const auto& component : object.components_) {
        if (component->destroyed_) continue;
        component->destroyed_ = true;
        if (auto* script = downcast<Script>(component.get()); script && script->loaded_) script->destroying();
        if (component->attached_) {
            component->attached_ = false;
            component->detach();
        }
    }
}

void Engine::destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroyed()) return;
    // A delay of zero or less destroys now. A delayed request holds a handle, so an object
    // destroyed earlier by other means is simply skipped.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({ObjectRef(object), time_.time() + delaySeconds});
        return;
    }
    markDestroyed(*object);
}

// As in markDestroyed(), the flags are set before the callbacks so that they run once. The object
// lives on, and the component stays in its list until freeDestroyed().
void Engine::destroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    hasDestroyed_ = true;
    if (auto* script = downcast<Script>(component); script && script->loaded_) script->destroying();
    if (component->attached_) {
        component->attached_ = false;
        component->detach();
    }
    destroyedComponents_.push_back(component);
}

void Engine::runDelayedDestroys() {
    const size_t count = delayedDestroys_.size();
    // Entries are reached by index because destroy() runs script code that may ask for further
    // delayed destroys and so grow the list.
    for (size_t i = 0; i < count; ++i) {
        if (time_.time() >= delayedDestroys_[i].at) destroy(delayedDestroys_[i].object.get());
    }
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return !d.object || time_.time() >= d.at; });
}

SceneObject* Engine::spawnTemplate(std::string_view name) {
    SceneBuildResult built = buildTemplate(*this, std::string(name), std::string(name));
    if (!built.errors.empty() || built.objects.empty()) {
        for (const std::string& problem : built.errors) log_->error(problem);
        return nullptr;
    }
    // Checked while the objects are still detached: on refusal they go away with `built` and
    // nothing in the scene has changed.
    if (const std::string problem = passesALimitPerScene(*built.objects.front()); !problem.empty()) {
        tellOnce("scene " + echo(sceneName_) + ": template " + echo(name) + " " + problem + ": it is not spawned");
        return nullptr;
    }
    SceneObject* root = built.objects.front().get();
    // Templates are adopted first, so that they belong to the engine by the time the new scripts
    // wake and may spawn them.
    adopt(std::move(built.templates), true);
    adopt(std::move(built.objects), false);
    wake(*root);
    return root;
}

namespace {

// The live components of a tree as a copy of it holds them: destroyed parts are not copied.
template <typename Visit>
void forEachLiveComponent(const SceneObject& root, const Visit& visit) {
    for (const auto& component : root.components())
        if (!component->destroyed()) visit(*component);
    for (const SceneObject* child : root.children())
        if (!child->destroyed()) forEachLiveComponent(*child, visit);
}

}  // namespace

// Counted in place, building nothing, so that a spawn in play allocates nothing for it.
std::string Engine::passesALimitPerScene(const SceneObject& added) const {
    std::string problem;
    forEachLiveComponent(added, [&](const Component& component) {
        const ClassInfo* info = component.classInfo();
        if (!problem.empty() || !info || info->mostInAScene == 0) return;
        // Each limited class once: at the first of its components in the tree.
        const Component* first = nullptr;
        std::size_t adding = 0;
        forEachLiveComponent(added, [&](const Component& other) {
            if (other.classInfo() != info) return;
            if (!first) first = &other;
            ++adding;
        });
        // The walk meets every component, so a tree with three of one class gets here three times;
        // only the first goes on to count.
        if (first != &component) return;
        std::size_t held = 0;
        for (const auto& object : objects_) {
            // Templates do not count towards the limit, nor do objects marked destroyed but not
            // yet freed, so destroying one and spawning another in the same frame fits.
            if (object->destroyed() || object->template_) continue;
            for (const auto& other : object->components()) held += !other->destroyed() && other->classInfo() == info;
        }
        // With a limit of 10, 8 held and 3 more to come, 11 is over and refused; 2 more would make
        // exactly 10 and pass.
        if (held + adding > info->mostInAScene)
            problem = fmt::format("would make {} {}, more than the {} a scene may hold", held + adding, info->countedAs,
                                  info->mostInAScene);
    });
    return problem;
}

void Engine::tellOnce(const std::string& problem) {
    // The whole text is the key, so the same problem with another name or count is logged again.
    // replaceScene() empties the set.
    if (toldOnce_.insert(problem).second) log_->error(problem);
}

void Engine::dropSpawned(SceneObject& root, std::string_view name, std::string_view lacking) {
    log_->error("template " + echo(name) + " carries no " + std::string(lacking) + " on its root");
    // The copy has already woken, so its scripts get destroying() here, and its memory goes with
    // the next freeDestroyed().
    destroy(&root);
}

void Engine::keepAcrossLoads(SceneObject* object) {
    if (!object || object->destroyed()) return;
    // Moved to the top because replaceScene() reads the mark on the topmost ancestor only; under a
    // parent it would have no effect. The object's children are kept with it.
    if (object->parent_) object->setParent(nullptr);
    object->keptAcrossLoads_ = true;
}

void Engine::freeDestroyed() {
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    // These scripts are asked whether they are destroyed, so the list has to be pruned before the
    // components are released below.
    std::erase_if(scripts_, [](Script* s) { return s->destroyed() || s->sceneObject().destroyed(); });
    for (const auto& object : objects_) {
        if (!object->destroyed()) {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
            continue;
        }
        // A parent that lives on must let go of the child before the child's memory goes; between
        // two destroyed objects the link no longer matters.
        if (object->parent_ && !object->parent_->destroyed()) object->parent_->detachChild(object.get());
    }
    destroyedComponents_.clear();
    std::erase_if(roots_, [](SceneObject* o) { return o->destroyed(); });
    retireSequences([](const SequenceEntry& e) { return !e.ownerObject && !e.running; });
    // Comes last, since the steps above still read the destroyed objects through scripts_, roots_
    // and parent pointers.
    spares_.collect(objects_);
}

// Walks all objects and returns the first match in the order of adoption, so among equal names the
// oldest wins.
SceneObject* Engine::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->isLive() && object->name_ == name) return object.get();
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    const std::vector<SceneObject*> tagged = findAllWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (object->isLive() && object->tag_ == tag) found.push_back(object.get());
    return found;
}

SceneObject* Engine::findPath(std::string_view path) const {
    return findAlongPath(roots_, path);
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(std::string_view name) {
    if (!scenes_ || !scenes_->contains(name)) {
        // Scripts may ask every frame (the cut-scene does until the level replaces it): say it once per scene.
        if (!reportedMissing_.insert(std::string(name)).second) return;
        log_->error("cannot load scene " + echo(name) + ": there is no such scene in " +
                    (scenes_ ? scenes_->folder() : std::string("the catalogue")) + "; staying in \"" + sceneName_ +
                    "\"");
        return;
    }
    // Only noted, since the caller is usually a script inside a pass. A second request in the same
    // frame replaces the first.
    pendingScene_ = std::string(name);
}

// Not for use inside a script callback: it frees objects and shortens the very lists the frame is
// walking. Scripts go through loadScene().
bool Engine::loadSceneNow(std::string_view name) {
    if (!scenes_ || !scenes_->contains(name)) {
        log_->error("cannot load scene " + echo(name) + ": there is no such scene in " +
                    (scenes_ ? scenes_->folder() : std::string("the catalogue")));
        return false;
    }
    DataError error;
    const std::string path = scenes_->pathOf(name);
    const std::optional<std::string> text = readDataFile(path, "scene file", error);
    if (!text) {
        log_->error(error.message());
        return false;
    }
    return replaceScene(std::string(name), *text, path);
}

bool Engine::loadSceneFromText(const std::string& text, const std::string& where, std::string sceneName) {
    return replaceScene(sceneName, text, where);
}

bool Engine::replaceScene(const std::string& name, const std::string& text, const std::string& where) {
    // Build the whole new scene before touching the running one: a broken file never half-loads.
    SceneBuildResult built = buildScene(*this, text, where);
    if (!built.errors.empty()) {
        for (const std::string& problem : built.errors) log_->error(problem);
        log_->error("scene " + echo(name) + " not loaded; staying in \"" + sceneName_ + "\"");
        return false;
    }
    // Systems hear of it while the old scene is still whole, before any object is marked.
    for (const auto& system : systems_) system->sceneUnloading();
    for (const auto& object : objects_) {
        // Whether an object stays is decided at the top of its tree. Old templates are in objects_
        // as well and go with the scene, as the new one brings its own.
        SceneObject* top = object.get();
        while (top->parent_) top = top->parent_;
        if (!top->keptAcrossLoads_) markDestroyed(*object);
    }
    retireSequences([](const SequenceEntry& e) { return !e.ownerObject && !e.running; });
    delayedDestroys_.clear();
    freeDestroyed();
    sceneName_ = name;
    reportedMissing_.clear();
    toldOnce_.clear();
    // Time owed by the old scene would otherwise run as physics steps in the new one.
    physicsOwed_ = 0.0f;
    // Whatever slowed the last scene's time went with it: every scene starts in normal time.
    time_.setTimeScale(1.0f);
    // A copy of each template the scene's scripts hold is ready, so that its first spawn builds nothing.
    std::vector<SceneObject*> templates;
    for (const auto& object : built.templates)
        if (!object->parent()) templates.push_back(object.get());
    adopt(std::move(built.templates), true);
    // Before the scene's objects wake, because their loaded() steps may already spawn from these
    // templates.
    for (SceneObject* original : templates) prepareCopies(*original, 1);
    // Gathered before adopt() empties the list. Waking starts only once all objects are adopted,
    // so a script's loaded() can find any object of the scene, whatever the order.
    std::vector<SceneObject*> roots;
    for (const auto& object : built.objects)
        if (!object->parent()) roots.push_back(object.get());
    adopt(std::move(built.objects), false);
    for (SceneObject* root : roots) wake(*root);
    return true;
}

// ---------------------------------------------------------------- gone references

std::string Engine::fieldHolding(const void* handle) const {
    // Compares the address of the handle itself, not what it points to, so a handle copied into a
    // local variable is not found and gives an empty string.
    for (const Script* script : scripts_) {
        const ClassInfo* info = script->classInfo();
        if (!info) continue;
        for (const FieldInfo& field : info->fields)
            if (field.handleAt && field.handleAt(*script) == handle)
                return "field \"" + field.name + "\" of " + info->name + " on \"" + script->sceneObject().path() + "\"";
    }
    return {};
}

// Does not return. The first engine that knows the handle names the field; a null handle skips the
// search and gives the shorter message.
void failGoneReference(const char* what, const void* handle) {
    std::string field;
    for (const Engine* engine : runningEngines())
        if (field.empty() && handle) field = engine->fieldHolding(handle);
    if (field.empty())
        std::fprintf(stderr, "fatal: a script used %s\n", what);
    else
        std::fprintf(stderr, "fatal: a script used %s: %s\n", what, field.c_str());
    std::abort();
}

}  // namespace toval
