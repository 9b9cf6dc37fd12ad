/*
 * Looks up class descriptions by name or C++ type and uses them to make, copy and reset
 * components. Lookups give null when nothing matches, and the registry keeps ownership of the
 * descriptions it returns.
 */
#include "platform/object/class_registry.h"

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
    return it == classes_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::findByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, info] : classes_) result.push_back(name);
    return result;
}

std::unique_ptr<Component> ClassRegistry::create(const ClassInfo& info) const {
    auto component = info.create();
    // The factory only constructs the object; this tag is what lets classInfo() and className()
    // work.
    component->info_ = &info;
    return component;
}

std::unique_ptr<Component> ClassRegistry::clone(const Component& original) const {
    const ClassInfo* info = original.classInfo();
    // Components made in code carry no tag, so their dynamic type is looked up instead.
    if (!info) info = findByType(typeid(original));
    // This call must not return, because `info` is dereferenced right after it.
    if (!info) failGoneReference("a component class that was never registered (it cannot be copied)");
    auto copy = info->clone(original);
    // The copy constructor carried over the original's tag, which is null when the type lookup was
    // needed.
    copy->info_ = info;
    return copy;
}

void ClassRegistry::resetClassFields() const {
    for (const auto& reset : resets_) reset();
}

}  // namespace toval
