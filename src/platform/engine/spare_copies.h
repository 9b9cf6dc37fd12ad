#pragma once
// The copies of templates the engine keeps for spawning. A copy spawned from a template and destroyed is made
// over as the template has it and waits to be handed out for the next spawn of that template; copies can also
// be prepared before play. So spawning in play builds nothing once the scene holds enough of them.
//
// A destroyed copy is kept only when it is still the template's shape: all its objects destroyed together,
// none moved to another parent or freed before, its components still the template's. Otherwise it is freed.
// A copy handed out again starts a new life: handles to it from its last life test as gone.

#include <memory>
#include <vector>

#include "platform/object/field_codec.h"
#include "platform/object/object_ref.h"

namespace toval {

class ClassRegistry;
class SceneObject;

struct SpawnedCopy {
    const SceneObject* original = nullptr;               // the template
    std::shared_ptr<const ObjectAnchor> originalAnchor;  // says when the template is gone
    std::vector<const SceneObject*> originals;           // the template's objects, each beside its copy in `objects`
    std::vector<SceneObject*> objects;                   // root first, each parent before its children
    RefRemap remap;                                      // template object -> copy object
    std::vector<std::unique_ptr<SceneObject>> waiting;   // the copy's objects while it waits to be handed out
    size_t unfreed = 0;                                  // objects of it not freed
    bool broken = false;                                 // lost its template's shape: never kept again
    bool keeping = false;                                // destroyed whole, to wait from this collection on
};

class SpareCopies {
public:
    explicit SpareCopies(const ClassRegistry& registry) : registry_(registry) {}

    // Notes a copy of the template `original` just built (`objects` and `originals` side by side, root first,
    // each parent before its children), so that it is kept once destroyed.
    void track(const SceneObject& original, const std::vector<std::unique_ptr<SceneObject>>& objects,
               std::vector<const SceneObject*> originals, RefRemap remap);
    // Such a copy, new, waits at once.
    void prepare(const SceneObject& original, std::vector<std::unique_ptr<SceneObject>> objects,
                 std::vector<const SceneObject*> originals, RefRemap remap);
    // A copy of `original` that waits, made over as the template has it, its objects in `waiting` for the
    // engine to adopt; null when none waits.
    SpawnedCopy* take(const SceneObject& original);
    size_t waitingFor(const SceneObject& original) const;
    struct Waiting {
        size_t copies = 0;
        size_t objects = 0;
        size_t scripts = 0;
    };
    Waiting waiting() const;

    // Takes the destroyed objects out of `objects`: those of copies that can be kept wait, the rest are freed.
    // Copies of templates that are gone are freed too.
    void collect(std::vector<std::unique_ptr<SceneObject>>& objects);

private:
    bool keepable(const SpawnedCopy& copy) const;
    void makeOver(SpawnedCopy& copy) const;

    const ClassRegistry& registry_;
    std::vector<std::unique_ptr<SpawnedCopy>> copies_;
};

}  // namespace toval
