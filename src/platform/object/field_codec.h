#pragma once
// How a scene-set field of each type is read from scene data, and how handles in a copied tree are
// re-pointed at the copy. Supported: bool, int, float, enums (as whole numbers), text, Vec2/3/4, Color,
// ObjectRef, Ref<T>, SoundClip and lists of these. A number that does not fit its field is an error, never
// wrapped or made infinite.

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/euler.h"
#include "platform/object/object_ref.h"
#include "platform/object/scene_object.h"

namespace toval {

// What scene data names outside the scene, in the game's other data files.
enum class Named { SoundClip, Sprite, Texture };

// A named sound clip; the audio part looks it up by name.
struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
};

// Given by the scene builder while fields are read.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // Queues `slot` to be pointed at the object named by `path` once the whole scene is built. `component`
    // names the component type the object must carry (empty: any object).
    virtual void objectRef(ObjectRef& slot, const std::string& path, const std::string& component,
                           bool (*carries)(const SceneObject&)) = 0;
    // Returns the problem with the name of a sound clip, sprite or texture, or "".
    virtual std::string checkName(Named kind, const std::string& name) = 0;
    // The game's data folder, for parts that name data files (animation controllers).
    virtual std::string dataFolder() = 0;
};

// From original objects to their copies, when a tree is spawned.
using RefRemap = std::unordered_map<const SceneObject*, SceneObject*>;

template <typename V, typename Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(bool& out, const nlohmann::json& v) {
        if (!v.is_boolean()) return "expected true or false";
        out = v.get<bool>();
        return {};
    }
    static std::string read(bool& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<int> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(int& out, const nlohmann::json& v) {
        if (!v.is_number_integer()) return "expected a whole number";
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                 : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
        if (!fits) return "number out of the 32-bit range";
        out = v.get<int>();
        return {};
    }
    static std::string read(int& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<float> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(float& out, const nlohmann::json& v) {
        if (!v.is_number()) return "expected a number";
        if (std::abs(v.get<double>()) > double(std::numeric_limits<float>::max()))
            return "number out of the range of a 32-bit float";
        out = v.get<float>();
        return {};
    }
    static std::string read(float& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

// The problem with a number outside least..most: "expected a whole number from 0 to 1000".
template <typename V>
std::string outsideProblem(V least, V most) {
    const auto text = [](V value) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    return std::string(std::is_integral_v<V> ? "expected a whole number" : "expected a number") + " from " +
           text(least) + " to " + text(most);
}

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(E& out, const nlohmann::json& v) {
        int value = 0;
        std::string problem = FieldCodec<int>::readPlain(value, v);
        if (problem.empty()) out = E(value);
        return problem;
    }
    static std::string read(E& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(std::string& out, const nlohmann::json& v) {
        if (!v.is_string()) return "expected text";
        out = v.get<std::string>();
        return {};
    }
    static std::string read(std::string& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <int N>
struct VectorCodec {
    static constexpr bool kHoldsHandles = false;
    template <typename V>
    static std::string readPlain(V& out, const nlohmann::json& v) {
        if (!v.is_array() || v.size() != N) return "expected a list of " + std::to_string(N) + " numbers";
        for (int i = 0; i < N; ++i) {
            if (!v[i].is_number()) return "expected a list of " + std::to_string(N) + " numbers";
            if (std::string problem = FieldCodec<float>::readPlain(out[i], v[i]); !problem.empty())
                return "item " + std::to_string(i) + ": " + problem;
        }
        return {};
    }
    template <typename V>
    static std::string read(V& out, const nlohmann::json& v, FieldReader&) {
        return readPlain(out, v);
    }
};
template <>
struct FieldCodec<Vec2> : VectorCodec<2> {};
template <>
struct FieldCodec<Vec3> : VectorCodec<3> {};
template <>
struct FieldCodec<Vec4> : VectorCodec<4> {};

template <>
struct FieldCodec<SoundClip> {
    static constexpr bool kHoldsHandles = false;
    static std::string read(SoundClip& out, const nlohmann::json& v, FieldReader& reader) {
        if (v.is_null()) {
            out.name.clear();
            return {};
        }
        if (!v.is_string()) return "expected the name of a sound clip";
        out.name = v.get<std::string>();
        return reader.checkName(Named::SoundClip, out.name);
    }
};

inline void remapHandle(ObjectRef& ref, const RefRemap& remap) {
    if (auto it = remap.find(ref.get()); it != remap.end()) ref = ObjectRef(it->second);
}

template <>
struct FieldCodec<ObjectRef> {
    static constexpr bool kHoldsHandles = true;
    static std::string read(ObjectRef& out, const nlohmann::json& v, FieldReader& reader) {
        if (v.is_null()) {
            out = nullptr;
            return {};
        }
        if (!v.is_string()) return "expected an object path or \"@template:NAME\"";
        reader.objectRef(out, v.get<std::string>(), {}, nullptr);
        return {};
    }
    static void remap(ObjectRef& ref, const RefRemap& remap) { remapHandle(ref, remap); }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHoldsHandles = true;
    static std::string read(Ref<T>& out, const nlohmann::json& v, FieldReader& reader) {
        if (v.is_null()) {
            out = nullptr;
            return {};
        }
        if (!v.is_string()) return "expected an object path";
        reader.objectRef(out.object(), v.get<std::string>(), T::kClassName,
                         [](const SceneObject& object) { return object.get<T>() != nullptr; });
        return {};
    }
    static void remap(Ref<T>& ref, const RefRemap& remap) { remapHandle(ref.object(), remap); }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool kHoldsHandles = FieldCodec<V>::kHoldsHandles;
    static std::string read(std::vector<V>& out, const nlohmann::json& v, FieldReader& reader) {
        if (!v.is_array()) return "expected a list";
        out.assign(v.size(), V{});
        for (size_t i = 0; i < v.size(); ++i) {
            std::string problem = FieldCodec<V>::read(out[i], v[i], reader);
            if (!problem.empty()) return "item " + std::to_string(i) + ": " + problem;
        }
        return {};
    }
    static void remap(std::vector<V>& list, const RefRemap& remap) {
        if constexpr (kHoldsHandles) {
            for (V& item : list) FieldCodec<V>::remap(item, remap);
        }
    }
};

}  // namespace toval
