#pragma once
// Every component class describes itself once: its name as scene data spells it, its scene-set fields
// (name -> member), its public operations (name -> member function, for buttons and animation events)
// and its class-wide fields, which a new program run puts back to their program-start values.
//
//   void shooot::describe(ClassBuilder<shooot>& c) {
//       c.field("aimCam", &shooot::aimCam)
//           .required()  // a scene that leaves it empty is refused
//           .field("fovMax", &shooot::fovMax)
//           .op("loadMainMenu", &shooot::loadMainMenu)
//           .classField(&shooot::isLevelCompleted);
//   }
//   TOVAL_SCRIPT(shooot);
//
// A game script registers itself with that one line in its own .cpp (the name is the class's, typed once);
// the engine's parts add their classes by hand (registry.add<Camera>(), under Camera::kClassName).

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/field_codec.h"

namespace toval {

struct FieldInfo {
    std::string name;
    // Reads a scene value into the component; returns the problem, or an empty string.
    std::function<std::string(Component&, const nlohmann::json&, FieldReader&)> read;
    // Re-points handles in a copy at the copy's own parts; null when the field holds no handle.
    std::function<void(Component&, const RefRemap&)> remap;
    // For a field of one handle: whether it points at an object, and where the handle lies in the component
    // (to name the field a script used while it pointed nowhere).
    std::function<bool(const Component&)> isSet;
    std::function<const void*(const Component&)> handleAt;
    // The scene must set it: the script cannot work without it.
    bool required = false;
};

struct OperationInfo {
    std::string name;
    int arity = 0;
    // Calls the operation; an argument is converted from JSON. Returns the problem, or an empty string.
    std::function<std::string(Component&, const nlohmann::json& argument)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Makes the component in `slot` over, in its own memory, as a new copy of `original` of the same class.
    std::function<void(std::unique_ptr<Component>& slot, const Component& original)> remake;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Reads keys that are not plain fields (an animator's states); returns the problem or "".
    std::function<std::string(Component&, const nlohmann::json&, FieldReader&)> readExtra;
    std::vector<std::string> extraKeys;
    // Checks a component once its scene is built and its references point somewhere; returns the problem.
    std::function<std::string(const Component&)> check;
    // The most components of the class that one scene holds at once (0: no limit), and what they are called
    // in a problem ("colliders"): each costs memory or time every frame, with or without the others.
    std::size_t mostInAScene = 0;
    std::string countedAs;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

// A part whose storage outlives a make-over (ClassInfo::remake): takeStorage() leaves it empty, and the new
// copy gets it back with reuseStorage(), so that a copy handed out again does not build it anew.
template <typename T>
inline constexpr bool kKeepsStorage = requires(T& part) {
    part.reuseStorage(part.takeStorage());
};

template <typename V>
inline constexpr bool kOneHandle = std::is_same_v<V, ObjectRef>;
template <typename C>
inline constexpr bool kOneHandle<Ref<C>> = true;

template <typename T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info, std::vector<std::function<void()>>& resets) : info_(info), resets_(resets) {}

    // `member` may belong to a base class of T (the fields that all colliders share).
    template <typename V, typename Owner>
    requires std::is_base_of_v<Owner, T> ClassBuilder& field(std::string name, V Owner::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](Component& c, const nlohmann::json& value, FieldReader& reader) {
            return FieldCodec<V>::read(static_cast<T&>(c).*member, value, reader);
        };
        if constexpr (FieldCodec<V>::kHoldsHandles) {
            field.remap = [member](Component& c, const RefRemap& remap) {
                FieldCodec<V>::remap(static_cast<T&>(c).*member, remap);
            };
        }
        if constexpr (kOneHandle<V>) {
            field.isSet = [member](const Component& c) { return bool(static_cast<const T&>(c).*member); };
            field.handleAt = [member](const Component& c) -> const void* {
                return &(static_cast<const T&>(c).*member);
            };
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // The field just described, a handle, must be set by the scene: loading refuses an object that leaves it
    // empty.
    ClassBuilder& required() {
        if (info_.fields.empty() || !info_.fields.back().isSet)
            throw std::logic_error(info_.name + ": only a field of one handle can be required");
        info_.fields.back().required = true;
        return *this;
    }

    // A number field whose scene value must lie from `least` to `most`: a count the game adds up, kept to
    // where no sum of it overflows.
    template <typename V, typename Owner>
    requires std::is_base_of_v<Owner, T> && std::is_arithmetic_v<V> ClassBuilder& field(std::string name,
                                                                                        V Owner::*member, V least,
                                                                                        V most) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member, least, most](Component& c, const nlohmann::json& value, FieldReader&) {
            return readBetween(static_cast<T&>(c).*member, value, least, most);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A text field that names a sprite, a texture or a sound clip, which must exist unless it is empty.
    template <typename Owner>
    requires std::is_base_of_v<Owner, T> ClassBuilder& field(std::string name, std::string Owner::*member,
                                                             Named names) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member, names](Component& c, const nlohmann::json& value, FieldReader& reader) {
            std::string& out = static_cast<T&>(c).*member;
            std::string problem = FieldCodec<std::string>::readPlain(out, value);
            if (problem.empty() && !out.empty()) problem = reader.checkName(names, out);
            return problem;
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    ClassBuilder& op(std::string name, void (T::*function)()) {
        info_.operations.push_back({std::move(name), 0, [function](Component& c, const nlohmann::json&) {
                                        (static_cast<T&>(c).*function)();
                                        return std::string();
                                    }});
        return *this;
    }

    template <typename A>
    ClassBuilder& op(std::string name, void (T::*function)(A)) {
        using Value = std::remove_cvref_t<A>;
        info_.operations.push_back({std::move(name), 1, [function](Component& c, const nlohmann::json& argument) {
                                        Value value{};
                                        std::string problem = FieldCodec<Value>::readPlain(value, argument);
                                        if (problem.empty()) (static_cast<T&>(c).*function)(value);
                                        return problem;
                                    }});
        return *this;
    }

    // A class-wide field: remembered now (at program start) and put back for every new program run.
    template <typename V>
    ClassBuilder& classField(V* variable) {
        resets_.push_back([variable, initial = *variable] { *variable = initial; });
        return *this;
    }

    // Keys read by a custom reader instead of plain fields.
    ClassBuilder& extra(std::vector<std::string> keys,
                        std::function<std::string(T&, const nlohmann::json&, FieldReader&)> reader) {
        info_.extraKeys = std::move(keys);
        info_.readExtra = [reader = std::move(reader)](Component& c, const nlohmann::json& data, FieldReader& r) {
            return reader(static_cast<T&>(c), data, r);
        };
        return *this;
    }

    ClassBuilder& mostInAScene(std::size_t most, std::string countedAs) {
        info_.mostInAScene = most;
        info_.countedAs = std::move(countedAs);
        return *this;
    }

    ClassBuilder& check(std::function<std::string(const T&)> checker) {
        info_.check = [checker = std::move(checker)](const Component& c) { return checker(static_cast<const T&>(c)); };
        return *this;
    }

private:
    ClassInfo& info_;
    std::vector<std::function<void()>>& resets_;
};

class ClassRegistry {
public:
    ClassRegistry() = default;
    // A registry on top of `base`: it finds the base's classes too and resets their class-wide fields.
    explicit ClassRegistry(const ClassRegistry* base) : base_(base) {}

    // Registers T under T::kClassName.
    template <typename T>
    ClassBuilder<T> add() {
        return add<T>(T::kClassName);
    }

    // Registers T under `name` and calls T::describe(builder) when T has one.
    template <typename T>
    ClassBuilder<T> add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->clone = [](const Component& original) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
        };
        info->remake = [](std::unique_ptr<Component>& slot, const Component& original) {
            T* old = static_cast<T*>(slot.release());
            if constexpr (kKeepsStorage<T>) {
                auto storage = old->takeStorage();
                old->~T();
                slot.reset(::new (static_cast<void*>(old)) T(static_cast<const T&>(original)));
                static_cast<T*>(slot.get())->reuseStorage(std::move(storage));
            } else {
                old->~T();
                slot.reset(::new (static_cast<void*>(old)) T(static_cast<const T&>(original)));
            }
        };
        ClassInfo& stored = *info;
        byType_[std::type_index(typeid(T))] = &stored;
        classes_[name] = std::move(info);
        ClassBuilder<T> builder(stored, resets_);
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        return builder;
    }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* findByType(std::type_index type) const;
    std::vector<std::string> names() const;

    // Makes a component of a registered class, tagged with its class info.
    std::unique_ptr<Component> create(const ClassInfo& info) const;
    std::unique_ptr<Component> clone(const Component& original) const;
    // Makes the component in `slot` over as a new copy of `original`, which is of its class.
    void remake(std::unique_ptr<Component>& slot, const Component& original) const;

    // Puts every class-wide field back to its program-start value.
    void resetClassFields() const;

private:
    const ClassRegistry* base_ = nullptr;
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
    std::vector<std::function<void()>> resets_;
};

// Every class that registered itself with TOVAL_SCRIPT. Each registers while the program starts (so its
// class-wide fields' program-start values are taken before anything runs); its .cpp must be linked whole,
// or the linker drops a registration nothing else refers to (the game's scripts library is linked so).
const ClassRegistry& scriptClasses();
bool registerScript(void (*add)(ClassRegistry&));

}  // namespace toval

#define TOVAL_SCRIPT(Class)                                 \
    [[maybe_unused]] static const bool kRegistered##Class = \
        ::toval::registerScript([](::toval::ClassRegistry& registry) { registry.add<Class>(#Class); })
