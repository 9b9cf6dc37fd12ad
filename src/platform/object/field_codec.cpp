/*
 * Turns JSON values into field values and reports trouble as text, an empty string meaning
 * success. Each reader checks the kind of value before taking it, so a wrong kind gives a message
 * instead of an exception from the JSON library. The single-value readers leave the field alone on
 * failure, while the readers of number lists, clip names and general lists may already have
 * changed it.
 */
#include "platform/object/field_codec.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace toval {

std::string readBool(bool& out, const nlohmann::json& v) {
    if (!v.is_boolean()) return "expected true or false";
    out = v.get<bool>();
    return {};
}

std::string readInt(int& out, const nlohmann::json& v) {
    if (!v.is_number_integer()) return "expected a whole number";
    // Unsigned values are compared as unsigned: 18446744073709551615 taken as signed would become
    // -1 and pass the check.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                             : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) return "number out of the 32-bit range";
    out = v.get<int>();
    return {};
}

std::string readFloat(float& out, const nlohmann::json& v) {
    if (!v.is_number()) return "expected a number";
    // Compared as double, before narrowing: 1e39 fits a double but not a float, which ends near
    // 3.4e38.
    if (std::abs(v.get<double>()) > double(std::numeric_limits<float>::max()))
        return "number out of the range of a 32-bit float";
    out = v.get<float>();
    return {};
}

std::string readText(std::string& out, const nlohmann::json& v) {
    if (!v.is_string()) return "expected text";
    out = v.get<std::string>();
    return {};
}

std::string readFloats(float* out, int count, const nlohmann::json& v) {
    const std::string wrongShape = "expected a list of " + std::to_string(count) + " numbers";
    if (!v.is_array() || v.size() != size_t(count)) return wrongShape;
    for (int i = 0; i < count; ++i) {
        // A wrong kind gets the message for the whole list; a number too large is named by its
        // index, so [1, 1e39] reports item 1.
        if (!v[i].is_number()) return wrongShape;
        if (std::string problem = readFloat(out[i], v[i]); !problem.empty())
            return "item " + std::to_string(i) + ": " + problem;
    }
    return {};
}

std::string readSoundClip(SoundClip& out, const nlohmann::json& v, FieldReader& reader) {
    if (v.is_null()) {
        out.name.clear();
        return {};
    }
    if (!v.is_string()) return "expected the name of a sound clip";
    out.name = v.get<std::string>();
    return reader.checkName(Named::SoundClip, out.name);
}

std::string readObjectPath(ObjectRef& out, const nlohmann::json& v, FieldReader& reader, const std::string& component,
                           bool (*carries)(const SceneObject&)) {
    if (v.is_null()) {
        out = nullptr;
        return {};
    }
    // Only a plain object handle may name a template to spawn copies of.
    if (!v.is_string())
        return component.empty() ? "expected an object path or \"@template:NAME\"" : "expected an object path";
    reader.objectRef(out, v.get<std::string>(), component, carries);
    return {};
}

std::string readList(const nlohmann::json& v, const std::function<void(size_t)>& resize,
                     const std::function<std::string(size_t, const nlohmann::json&)>& readItem) {
    if (!v.is_array()) return "expected a list";
    // Sized once, before any item is read: a handle item is queued by reference to its slot, and
    // growing the list later could move that slot.
    resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string problem = readItem(i, v[i]);
        if (!problem.empty()) return "item " + std::to_string(i) + ": " + problem;
    }
    return {};
}

bool isNumberOfKind(const nlohmann::json& v, bool whole) {
    return whole ? v.is_number_integer() : v.is_number();
}

}  // namespace toval
