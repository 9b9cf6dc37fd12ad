#pragma once
// An engine object (a component, an engine part) as the class T it may be, or null: dynamic_cast's answer
// at a fraction of its cost. A game asks the same few questions of the same few classes every frame, and
// the cast walks the class tree, comparing type names, every time: here a final T is told by its type
// alone, and for any other T each class's answer is worked out once (per thread) and remembered.

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace toval {

template <typename T, typename Base>
T* downcast(Base* object) {
    static_assert(std::is_base_of_v<Base, T> && std::is_polymorphic_v<Base>);
    if (object == nullptr) return nullptr;
    const std::type_info& type = typeid(*object);
    if constexpr (std::is_final_v<T>) {
        return type == typeid(T) ? static_cast<T*>(object) : nullptr;
    } else {
        // A class is T or not for good; a class whose type_info has two copies only costs a second entry.
        thread_local std::vector<std::pair<const std::type_info*, bool>> answers;
        for (const auto& [known, isT] : answers)
            if (known == &type) return isT ? static_cast<T*>(object) : nullptr;
        T* typed = dynamic_cast<T*>(object);
        answers.emplace_back(&type, typed != nullptr);
        return typed;
    }
}

}  // namespace toval
