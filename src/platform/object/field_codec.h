#pragma once
// How a scene-set field of each type is read from scene data, and how handles in a copied tree are
// re-pointed at the copy. Supported: bool, int, float, enums (as whole numbers), text, Vec2/3/4, Color,
// ObjectRef, Ref<T>, SoundClip and lists of these. A number that does not fit its field is an error, never
// wrapped or made infinite.

#include <charconv>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/euler.h"
#include "platform/object/named.h"
#include "platform/object/object_ref.h"
#include "platform/object/scene_object.h"

namespace toval {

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

// The readers behind the codecs, in field_codec.cpp: only they look inside a JSON value, so that a script's
// header needs no more of the JSON library than its names. Each returns the problem, or an empty string.
std::string readBool(bool& out, const nlohmann::json& v);
std::string readInt(int& out, const nlohmann::json& v);
std::string readFloat(float& out, const nlohmann::json& v);
std::string readText(std::string& out, const nlohmann::json& v);
// `count` numbers into `out`.
std::string readFloats(float* out, int count, const nlohmann::json& v);
std::string readSoundClip(SoundClip& out, const nlohmann::json& v, FieldReader& reader);
// An object path, queued with the reader; `component` and `carries` as FieldReader::objectRef takes them.
std::string readObjectPath(ObjectRef& out, const nlohmann::json& v, FieldReader& reader, const std::string& component,
                           bool (*carries)(const SceneObject&));
// A list: `resize` is given its length, then `readItem` each item with its index.
std::string readList(const nlohmann::json& v, const std::function<void(size_t)>& resize,
                     const std::function<std::string(size_t, const nlohmann::json&)>& readItem);
// Whether `v` is a number (a whole number when `whole`): a number of the right kind that does not fit is
// out of range, not of the wrong kind.
bool isNumberOfKind(const nlohmann::json& v, bool whole);

template <typename V, typename Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(bool& out, const nlohmann::json& v) { return readBool(out, v); }
    static std::string read(bool& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<int> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(int& out, const nlohmann::json& v) { return readInt(out, v); }
    static std::string read(int& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<float> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(float& out, const nlohmann::json& v) { return readFloat(out, v); }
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

// A number that must lie from `least` to `most`; `out` is left alone unless it does.
template <typename V>
std::string readBetween(V& out, const nlohmann::json& v, V least, V most) {
    V read{};
    std::string problem = FieldCodec<V>::readPlain(read, v);
    const bool rightKind = isNumberOfKind(v, std::is_integral_v<V>);
    if ((rightKind && !problem.empty()) || (problem.empty() && (read < least || read > most)))
        problem = outsideProblem(least, most);
    if (problem.empty()) out = read;
    return problem;
}

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(E& out, const nlohmann::json& v) {
        int value = 0;
        std::string problem = readInt(value, v);
        if (problem.empty()) out = E(value);
        return problem;
    }
    static std::string read(E& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHoldsHandles = false;
    static std::string readPlain(std::string& out, const nlohmann::json& v) { return readText(out, v); }
    static std::string read(std::string& out, const nlohmann::json& v, FieldReader&) { return readPlain(out, v); }
};

template <int N>
struct VectorCodec {
    static constexpr bool kHoldsHandles = false;
    template <typename V>
    static std::string readPlain(V& out, const nlohmann::json& v) {
        float values[N];
        std::string problem = readFloats(values, N, v);
        if (problem.empty())
            for (int i = 0; i < N; ++i) out[i] = values[i];
        return problem;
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
        return readSoundClip(out, v, reader);
    }
};

inline void remapHandle(ObjectRef& ref, const RefRemap& remap) {
    if (auto it = remap.find(ref.get()); it != remap.end()) ref = ObjectRef(it->second);
}

template <>
struct FieldCodec<ObjectRef> {
    static constexpr bool kHoldsHandles = true;
    static std::string read(ObjectRef& out, const nlohmann::json& v, FieldReader& reader) {
        return readObjectPath(out, v, reader, {}, nullptr);
    }
    static void remap(ObjectRef& ref, const RefRemap& remap) { remapHandle(ref, remap); }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHoldsHandles = true;
    static std::string read(Ref<T>& out, const nlohmann::json& v, FieldReader& reader) {
        return readObjectPath(out.object(), v, reader, T::kClassName,
                              [](const SceneObject& object) { return object.get<T>() != nullptr; });
    }
    static void remap(Ref<T>& ref, const RefRemap& remap) { remapHandle(ref.object(), remap); }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool kHoldsHandles = FieldCodec<V>::kHoldsHandles;
    static std::string read(std::vector<V>& out, const nlohmann::json& v, FieldReader& reader) {
        return readList(
            v, [&](size_t count) { out.assign(count, V{}); },
            [&](size_t i, const nlohmann::json& item) { return FieldCodec<V>::read(out[i], item, reader); });
    }
    static void remap(std::vector<V>& list, const RefRemap& remap) {
        if constexpr (kHoldsHandles) {
            for (V& item : list) FieldCodec<V>::remap(item, remap);
        }
    }
};

}  // namespace toval
