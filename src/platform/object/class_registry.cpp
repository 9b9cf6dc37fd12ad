/*
 * Finds component classes by name or type, makes and copies their components, and tags each with
 * the ClassInfo it came from. A registry may stand on a base: lookups try its own classes first,
 * then the base's. Components keep a bare pointer to their ClassInfo, so the registry must outlive
 * them.
 */
#include "platform/object/class_registry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace toval {

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view name) const {
    for (const OperationInfo& o : operations)
        if (o.name == name) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    if (it != classes_.end()) return it->second.get();
    return base_ ? base_->find(name) : nullptr;
}

const ClassInfo* ClassRegistry::findByType(std::type_index type) const {
    auto it = byType_.find(type);
    if (it != byType_.end()) return it->second;
    return base_ ? base_->findByType(type) : nullptr;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> result = base_ ? base_->names() : std::vector<std::string>{};
    for (const auto& [name, info] : classes_) result.push_back(name);
    // Each part is sorted by itself, but the base's names come first, so the joined list needs
    // sorting again.
    std::sort(result.begin(), result.end());
    return result;
}

std::unique_ptr<Component> ClassRegistry::create(const ClassInfo& info) const {
    auto component = info.create();
    component->info_ = &info;
    return component;
}

std::unique_ptr<Component> ClassRegistry::clone(const Component& original) const {
    const ClassInfo* info = original.classInfo();
    // A component made in code carries no class info, so its class is looked up by its dynamic
    // type.
    if (!info) info = findByType(typeid(original));
    if (!info) failGoneReference("a component class that was never registered (it cannot be copied)");
    auto copy = info->clone(original);
    copy->info_ = info;
    return copy;
}

void ClassRegistry::remake(std::unique_ptr<Component>& slot, const Component& original) const {
    const ClassInfo* info = original.classInfo();
    // The make-over destroys the old component, and the copy constructor leaves object_ null, so
    // the owner is saved first and put back after.
    SceneObject* object = slot->object_;
    info->remake(slot, original);
    slot->info_ = info;
    slot->object_ = object;
}

void ClassRegistry::resetClassFields() const {
    if (base_) base_->resetClassFields();
    for (const auto& reset : resets_) reset();
}

namespace {

// Built on first use, so a script may register from any file's start-up, in any order; kept to the end of
// the process, which frees it faster than taking its tables apart one by one.
ClassRegistry& registeredScripts() {
    static ClassRegistry& registry = *new ClassRegistry;
    return registry;
}

}  // namespace

const ClassRegistry& scriptClasses() {
    return registeredScripts();
}

// The result gives TOVAL_SCRIPT's static constant an initializer, and running that initializer is
// what registers the class.
bool registerScript(void (*add)(ClassRegistry&)) {
    add(registeredScripts());
    return true;
}

}  // namespace toval
