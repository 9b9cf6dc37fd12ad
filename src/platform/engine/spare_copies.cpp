/*
 * Recycles the object trees spawned from templates, so that a later spawn can reuse them. track()
 * records a copy that goes to the scene and prepare() one that waits at once; both leave a
 * SpawnedCopy that its objects point back to through `copy_`. collect() takes destroyed objects
 * out of the scene's list, asks keepable() which copies still match their template, and has
 * makeOver() reset those for take(). A record owns its objects while they wait and otherwise holds
 * plain pointers to them, with `unfreed` telling when the record can go.
 */
#include "platform/engine/spare_copies.h"

#include <algorithm>

#include "platform/object/class_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/script.h"

namespace toval {

void SpareCopies::track(const SceneObject& original, const std::vector<std::unique_ptr<SceneObject>>& objects,
                        std::vector<const SceneObject*> originals, RefRemap remap) {
    // Held by pointer so that its address stays the same while `copies_` grows or shrinks: the
    // objects keep that address in `copy_`.
    auto copy = std::make_unique<SpawnedCopy>();
    copy->original = &original;
    copy->originalAnchor = original.anchor_;
    copy->originals = std::move(originals);
    copy->remap = std::move(remap);
    copy->objects.reserve(objects.size());
    for (const auto& object : objects) {
        object->copy_ = copy.get();
        copy->objects.push_back(object.get());
    }
    copy->waiting.reserve(objects.size());
    copy->unfreed = objects.size();
    copies_.push_back(std::move(copy));
}

void SpareCopies::prepare(const SceneObject& original, std::vector<std::unique_ptr<SceneObject>> objects,
                          std::vector<const SceneObject*> originals, RefRemap remap) {
    track(original, objects, std::move(originals), std::move(remap));
    SpawnedCopy& copy = *copies_.back();
    for (auto& object : objects) {
        // Waiting objects count as destroyed until take() clears the mark for the whole copy.
        object->anchor_->destroyed = true;
        copy.waiting.push_back(std::move(object));
    }
}

SpawnedCopy* SpareCopies::take(const SceneObject& original) {
    for (const auto& copy : copies_) {
        // A matching address is not enough: a record can outlive its template until the next
        // collect(), and a new object could get the freed address. The caller must move the
        // objects out of `waiting`, or the next take() returns the same copy again.
        if (copy->original != &original || copy->waiting.empty() || copy->originalAnchor->destroyed) continue;
        for (SceneObject* object : copy->objects) object->anchor_->destroyed = false;
        return copy.get();
    }
    return nullptr;
}

size_t SpareCopies::waitingFor(const SceneObject& original) const {
    return size_t(std::count_if(copies_.begin(), copies_.end(), [&](const auto& copy) {
        return copy->original == &original && !copy->waiting.empty();
    }));
}

SpareCopies::Waiting SpareCopies::waiting() const {
    Waiting waiting;
    for (const auto& copy : copies_) {
        if (copy->waiting.empty()) continue;
        ++waiting.copies;
        for (const auto& object : copy->waiting) {
            ++waiting.objects;
            for (const auto& component : object->components_)
                if (downcast<Script>(component.get())) ++waiting.scripts;
        }
    }
    return waiting;
}

bool SpareCopies::keepable(const SpawnedCopy& copy) const {
    if (copy.broken || copy.originalAnchor->destroyed) return false;
    for (size_t i = 0; i < copy.objects.size(); ++i) {
        const SceneObject& object = *copy.objects[i];
        const SceneObject& original = *copy.originals[i];
        if (!object.destroyed()) return false;
        // The root's parent is not compared, since makeOver() detaches the root anyway.
        if (i > 0) {
            const auto parent = copy.remap.find(original.parent_);
            if (parent == copy.remap.end() || parent->second != object.parent_) return false;
        }
        // Pairs the components in order, skipping those destroyed on the template. If the template
        // has three and the second is destroyed, the copy must have exactly two, of the classes of
        // the first and third.
        size_t matched = 0;
        for (const auto& component : original.components_) {
            if (component->destroyed()) continue;
            if (matched == object.components_.size() || !component->classInfo() ||
                object.components_[matched]->classInfo() != component->classInfo())
                return false;
            ++matched;
        }
        if (matched != object.components_.size()) return false;
    }
    return true;
}

// As the engine copies a template (Engine::spawn), in the copy's own memory.
void SpareCopies::makeOver(SpawnedCopy& copy) const {
    // Needs a copy that passed keepable(): the component slots, the class info and the parent
    // lookup below rely on what it checked. The objects stay marked as destroyed here.
    for (SceneObject* object : copy.objects) {
        ++object->anchor_->life;
        object->children_.clear();
    }
    for (size_t i = 0; i < copy.objects.size(); ++i) {
        SceneObject& object = *copy.objects[i];
        const SceneObject& original = *copy.originals[i];
        object.name_ = original.name_;
        object.tag_ = original.tag_;
        object.active_ = original.active_;
        object.woken_ = false;
        object.adopted_ = false;
        object.keptAcrossLoads_ = false;
        object.localPosition_ = original.localPosition_;
        object.localRotation_ = original.localRotation_;
        object.localScale_ = original.localScale_;
        object.worldStale_ = true;
        object.parent_ = i == 0 ? nullptr : copy.remap.at(original.parent_);
        if (object.parent_) object.parent_->children_.push_back(&object);
        size_t slot = 0;
        for (const auto& component : original.components_)
            if (!component->destroyed()) registry_.remake(object.components_[slot++], *component);
    }
    // Runs after the remaking, so that references taken over from the template's objects are
    // turned to the matching objects of the copy.
    for (SceneObject* object : copy.objects) {
        for (const auto& component : object->components_) {
            for (const FieldInfo& field : component->classInfo()->fields)
                if (field.remap) field.remap(*component, copy.remap);
        }
    }
}

void SpareCopies::collect(std::vector<std::unique_ptr<SceneObject>>& objects) {
    // Whole copies are judged before any object moves, because keepable() reads the objects
    // through plain pointers and the next loop frees some of them.
    for (const auto& copy : copies_) {
        if (copy->originalAnchor->destroyed && !copy->waiting.empty()) {
            copy->unfreed -= copy->waiting.size();
            copy->waiting.clear();
            continue;
        }
        // A copy in the scene that is not broken has all its objects there.
        if (copy->broken || !copy->waiting.empty() ||
            std::none_of(copy->objects.begin(), copy->objects.end(),
                         [](const SceneObject* object) { return object->destroyed(); }))
            continue;
        copy->keeping = keepable(*copy);
        copy->broken = !copy->keeping;
    }
    // Closes the gaps in place, keeping the live objects in order. A destroyed object that is not
    // kept is freed when its slot is overwritten or erased.
    auto next = objects.begin();
    for (auto& object : objects) {
        SpawnedCopy* copy = object->copy_;
        if (!object->destroyed())
            *next++ = std::move(object);
        else if (copy && copy->keeping)
            copy->waiting.push_back(std::move(object));
        else if (copy) {
            copy->broken = true;
            --copy->unfreed;
        }
    }
    objects.erase(next, objects.end());
    for (const auto& copy : copies_) {
        if (!copy->keeping) continue;
        copy->keeping = false;
        // In the order the template's objects are copied, as a new copy is adopted.
        for (size_t i = 0; i < copy->objects.size(); ++i) {
            // Places before i are settled, so the search starts at i. With objects root, a, b and
            // waiting b, root, a, the first swap gives root, b, a and the second root, a, b.
            const auto at = std::find_if(copy->waiting.begin() + std::ptrdiff_t(i), copy->waiting.end(),
                                         [&](const auto& object) { return object.get() == copy->objects[i]; });
            std::iter_swap(copy->waiting.begin() + std::ptrdiff_t(i), at);
        }
        makeOver(*copy);
    }
    // A record must outlast its objects, which point to it: a broken copy of three with one freed
    // has `unfreed` 2 and stays until the other two go.
    std::erase_if(copies_, [](const auto& copy) { return copy->waiting.empty() && copy->unfreed == 0; });
}

}  // namespace toval
