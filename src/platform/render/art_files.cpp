/*
 * Turns the JSON descriptions of sprites, textures and the text halo into plain structures,
 * gathering problems as it goes instead of stopping at the first. A Reader carries the file and
 * the caller's error list through a descent from picture to paint step to shape, and each helper
 * passes on the place of its value, so that a message can point into the file. A helper that meets
 * a bad value records it and returns a harmless default, so the rest is still checked; the
 * functions that build a whole sprite, texture or halo then look at the reader's problem count and
 * drop the result. Named shapes are passed down in a map and copied where they are used, which
 * makes the order of the file matter. The load functions add the reading of the file to the
 * matching read function.
 */
#include "platform/render/art_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

namespace toval {
namespace {

using Json = nlohmann::json;
using ShapeNames = std::map<std::string, Shape, std::less<>>;

constexpr int kMostSide = 2048;  // the atlas's side; keeps a typo from asking for gigabytes

// Checks values against the vocabulary and records every problem with its place in the file.
class Reader {
public:
    // Both references are kept, so the file and the error list must outlive the reader.
    Reader(const JsonFile& file, std::vector<DataError>& errors) : file_(file), errors_(errors) {}

    const JsonFile& file() const { return file_; }
    // Counts what this reader recorded, not the length of the list, which may already hold the
    // problems of other files. Comparing the count before and after a piece of work tells whether
    // that piece was sound.
    std::size_t problems() const { return count_; }

    // The list and the count must grow together: a problem pushed straight into the list would go
    // unseen by the callers that decide from problems() whether to keep a result.
    void fail(const std::string& place, std::string problem) {
        errors_.push_back(file_.errorAt(place, std::move(problem)));
        ++count_;
    }

    // Comes before any lookup by key, since at() with a key throws on a value that is not an
    // object.
    bool expectObject(const Json& value, const std::string& place) {
        if (value.is_object()) return true;
        fail(place, "must be an object");
        return false;
    }

    // A misspelt optional key would otherwise go unnoticed and its default be used, so every key
    // outside `known` is a problem. The scan goes on after the first, so one pass reports them
    // all.
    void checkKeys(const Json& object, const std::string& place, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) fail(member(place, key), "unknown key");
    }

    // Both limits are allowed values. A failure gives 0 even where `min` is higher, so the result
    // only means something while no problem was recorded. In this form the third argument is the
    // lower limit; in the form with a key, the argument after the key is the fallback.
    float number(const Json& value, const std::string& place, float min = -1e6f, float max = 1e6f) {
        if (!value.is_number()) {
            fail(place, "must be a number");
            return 0.0f;
        }
        const auto v = value.get<float>();
        if (v < min || v > max) {
            fail(place, fmt::format("must be between {} and {}", min, max));
            return 0.0f;
        }
        return v;
    }

    // Only a missing key gives the fallback, which is not held against the limits; a key with a
    // bad value is a problem and gives 0.
    float number(const Json& object, const std::string& place, const char* key, float fallback, float min = -1e6f,
                 float max = 1e6f) {
        return object.contains(key) ? number(object.at(key), member(place, key), min, max) : fallback;
    }

    float required(const Json& object, const std::string& place, const char* key, float min = -1e6f, float max = 1e6f) {
        if (object.contains(key)) return number(object.at(key), member(place, key), min, max);
        fail(place, fmt::format("missing '{}'", key));
        return 0.0f;
    }

    // A number written with a fraction, even 5.0, is refused. The limits are compared as doubles
    // before the conversion to int, so 5000000000 is reported as too large instead of wrapping
    // round to some int within the range.
    int whole(const Json& object, const std::string& place, const char* key, int fallback, int min, int max) {
        if (!object.contains(key)) return fallback;
        const Json& value = object.at(key);
        if (!value.is_number_integer() || value.get<double>() < min || value.get<double>() > max) {
            fail(member(place, key), fmt::format("must be a whole number from {} to {}", min, max));
            return fallback;
        }
        return value.get<int>();
    }

    // Each coordinate is checked under its own place, so a bad y is reported at item 1 and not at
    // the point as a whole.
    glm::vec2 point(const Json& value, const std::string& place) {
        if (!value.is_array() || value.size() != 2) {
            fail(place, "must be a point [x, y]");
            return glm::vec2(0.0f);
        }
        return {number(value.at(0), item(place, 0)), number(value.at(1), item(place, 1))};
    }

    // For points that must be there; an optional point is tested with contains() by the caller,
    // which then uses the form without a key.
    glm::vec2 point(const Json& object, const std::string& place, const char* key) {
        if (object.contains(key)) return point(object.at(key), member(place, key));
        fail(place, fmt::format("missing '{}'", key));
        return glm::vec2(0.0f);
    }

    // "#RRGGBB", or [r, g, b] / [r, g, b, a] from 0 to 1.
    glm::vec4 color(const Json& value, const std::string& place) {
        // from_chars stops at the first character that is no hex digit, so requiring it to end at
        // `last` proves all six were read: \"#12G456\" stops at the G and is refused. \"#FF8000\"
        // gives 0xFF8000, whose bytes 255, 128 and 0 become 1, about 0.502 and 0, with alpha 1.
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            unsigned hex = 0;
            const char* first = text.data() + 1;
            const char* last = text.data() + text.size();
            if (text.size() == 7 && text[0] == '#' && std::from_chars(first, last, hex, 16).ptr == last)
                return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
                        static_cast<float>(hex & 255) / 255.0f, 1.0f};
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Starts at all ones so that a list of three numbers leaves alpha at 1, fully opaque.
            glm::vec4 c(1.0f);
            for (std::size_t i = 0; i < value.size(); ++i)
                c[static_cast<int>(i)] = number(value.at(i), item(place, i), 0.0f, 1.0f);
            return c;
        }
        fail(place, "must be a colour \"#RRGGBB\" or [r, g, b] or [r, g, b, a] from 0 to 1");
        return glm::vec4(1.0f);
    }

    glm::vec4 color(const Json& object, const std::string& place, const char* key) {
        if (object.contains(key)) return color(object.at(key), member(place, key));
        fail(place, fmt::format("missing '{}'", key));
        return glm::vec4(1.0f);
    }

    // The result has at least `least` entries even after a failure, when it is filled with white,
    // so a caller that asks for exactly two colours gets two either way.
    std::vector<glm::vec4> colors(const Json& object, const std::string& place, std::size_t least, std::size_t most) {
        std::vector<glm::vec4> out;
        const Json* value = object.contains("colors") ? &object.at("colors") : nullptr;
        if (!value || !value->is_array() || value->size() < least || value->size() > most) {
            fail(member(place, "colors"), least == most
                                              ? fmt::format("must be a list of {} colours", least)
                                              : fmt::format("must be a list of {} to {} colours", least, most));
            return std::vector<glm::vec4>(least, glm::vec4(1.0f));
        }
        for (std::size_t i = 0; i < value->size(); ++i)
            out.push_back(color(value->at(i), item(member(place, "colors"), i)));
        return out;
    }

private:
    const JsonFile& file_;
    std::vector<DataError>& errors_;
    // Problems recorded through this reader alone; it never goes down.
    std::size_t count_ = 0;
};

// An object's members in the order the file gives them: a sprite builds on sprites above it, a shape on
// shapes above it.
std::vector<std::pair<const std::string*, const Json*>> inFileOrder(const JsonFile& file, const std::string& place,
                                                                    const Json& object) {
    // nlohmann::json keeps an object's members sorted by key, so the order of the file has to be
    // won back from where each member starts. With \"ring\" written above \"badge\", the object
    // yields badge first and the sort puts ring back in front. The result points into `object`,
    // which must outlive it.
    std::vector<std::tuple<std::size_t, const std::string*, const Json*>> members;
    for (auto it = object.begin(); it != object.end(); ++it)
        members.emplace_back(file.startOf(member(place, it.key())).value_or(0), &it.key(), &it.value());
    // Members whose start is not known all count as 0, so they come first, and the stable sort
    // leaves them in key order among themselves.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    std::vector<std::pair<const std::string*, const Json*>> ordered;
    for (const auto& [start, key, value] : members) ordered.emplace_back(key, value);
    return ordered;
}

// Declared ahead because shapes nest: readShapeList reads its parts with readShape, which calls it
// back for union, intersect and cut.
Shape readShape(Reader& r, const Json& value, const std::string& place, const ShapeNames& names);

// A wrong list gives `least` default shapes, so the number of parts never falls below what the
// kind needs. Parts keep the order of the list.
std::vector<Shape> readShapeList(Reader& r, const Json& value, const std::string& place, const ShapeNames& names,
                                 std::size_t least, std::size_t most) {
    std::vector<Shape> parts;
    if (!value.is_array() || value.size() < least || value.size() > most) {
        r.fail(place, least == most ? fmt::format("must be a list of {} shapes", least)
                                    : fmt::format("must be a list of at least {} shapes", least));
        return std::vector<Shape>(least);
    }
    for (std::size_t i = 0; i < value.size(); ++i) parts.push_back(readShape(r, value.at(i), item(place, i), names));
    return parts;
}

// The key that says what a shape is, with the other keys it may have.
struct ShapeForm {
    // Doubles as the mark that picks the form and as the place of its main value, such as the
    // centre of a circle or the list of a union.
    const char* key;
    Shape::Kind kind;
    std::initializer_list<std::string_view> keys;
};

// Exactly one `key` from this table may appear in a shape, so a name listed in some form's `keys`
// must not be the `key` of another, or a shape using it would count as both. Polygon and Union
// each stand here twice, and readShape tells the two apart by key.
const ShapeForm kShapeForms[] = {
    {"circle", Shape::Kind::Circle, {"radius"}},
    {"box", Shape::Kind::Box, {"size", "corner"}},
    {"segment", Shape::Kind::Segment, {"width"}},
    {"polygon", Shape::Kind::Polygon, {}},
    {"star", Shape::Kind::Polygon, {"points", "outer", "inner"}},
    {"arc", Shape::Kind::Arc, {"radius", "width", "from", "to"}},
    {"ellipse", Shape::Kind::Ellipse, {"size", "turn"}},
    {"text", Shape::Kind::Text, {"size", "at"}},
    {"above", Shape::Kind::Above, {}},
    {"union", Shape::Kind::Union, {}},
    {"intersect", Shape::Kind::Intersect, {}},
    {"cut", Shape::Kind::Cut, {}},
    {"use", Shape::Kind::Union, {}},  // a union of the one named shape, so it can be moved, grown, outlined
};

// A string gives a copy of the shape of that name, an object describes a new one. `names` holds
// just the shapes read so far, so a shape cannot refer to itself or to one further down, and no
// cycle can arise.
Shape readShape(Reader& r, const Json& value, const std::string& place, const ShapeNames& names) {
    if (value.is_string()) {
        const auto it = names.find(value.get_ref<const std::string&>());
        if (it != names.end()) return it->second;
        r.fail(place, fmt::format("no shape named '{}' above", value.get<std::string>()));
        return {};
    }
    if (!r.expectObject(value, place)) return {};
    const ShapeForm* form = nullptr;
    // Runs through the whole table even after a match, since a second match means the shape is
    // ambiguous and must be refused rather than settled by table order.
    for (const ShapeForm& f : kShapeForms) {
        if (!value.contains(f.key)) continue;
        if (form) {
            r.fail(place, fmt::format("is both a '{}' and a '{}'", form->key, f.key));
            return {};
        }
        form = &f;
    }
    if (!form) {
        r.fail(place,
               "needs one of circle, box, segment, polygon, star, arc, ellipse, text, above, union, "
               "intersect, cut or use");
        return {};
    }
    // The allowed keys depend on the form and are put together here at run time, which checkKeys
    // cannot take as it wants an initializer_list; hence the same check written out below. move,
    // grow and outline go with every form.
    std::vector<std::string_view> known{form->key, "move", "grow", "outline"};
    known.insert(known.end(), form->keys.begin(), form->keys.end());
    for (const auto& [key, v] : value.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) r.fail(member(place, key), "unknown key");

    const Json& main = value.at(form->key);
    const std::string at = member(place, form->key);
    Shape s;
    s.kind = form->kind;
    switch (form->kind) {
        case Shape::Kind::Circle:
            s.point = r.point(main, at);
            s.radius = r.required(value, place, "radius", 0.0f);
            break;
        case Shape::Kind::Box:
            s.point = r.point(main, at);
            // The file gives full sizes and the shape keeps halves: a size of [10, 6] becomes (5,
            // 3). Widths of segments, arcs and outlines are halved in the same way.
            s.other = 0.5f * r.point(value, place, "size");
            s.radius = r.number(value, place, "corner", 0.0f, 0.0f);
            break;
        case Shape::Kind::Segment:
            if (!main.is_array() || main.size() != 2) {
                r.fail(at, "must be two points [[x, y], [x, y]]");
            } else {
                s.point = r.point(main.at(0), item(at, 0));
                s.other = r.point(main.at(1), item(at, 1));
            }
            s.halfWidth = 0.5f * r.required(value, place, "width", 0.0f);
            break;
        case Shape::Kind::Polygon:
            if (form->key == std::string_view("star")) {
                const glm::vec2 centre = r.point(main, at);
                // At least 2 points, which also keeps the division for `step` away from zero.
                const int points = r.whole(value, place, "points", 5, 2, 100);
                const float outer = r.required(value, place, "outer", 0.0f);
                const float inner = r.required(value, place, "inner", 0.0f);
                const float step = 180.0f / static_cast<float>(points);
                // Corners alternate between the outer and the inner radius, starting at 90
                // degrees, along positive y from the centre. Five points give a step of 36 degrees
                // and ten corners: outer at 90, inner at 126, outer at 162 and so on.
                for (int i = 0; i < 2 * points; ++i) {
                    const float a = glm::radians(90.0f + step * static_cast<float>(i));
                    s.corners.push_back(centre + (i % 2 == 0 ? outer : inner) * glm::vec2(std::cos(a), std::sin(a)));
                }
            } else if (!main.is_array() || main.size() < 3) {
                r.fail(at, "must be a list of at least 3 points");
            } else {
                for (std::size_t i = 0; i < main.size(); ++i) s.corners.push_back(r.point(main.at(i), item(at, i)));
            }
            break;
        case Shape::Kind::Arc:
            s.point = r.point(main, at);
            s.radius = r.required(value, place, "radius", 0.0f);
            s.halfWidth = 0.5f * r.required(value, place, "width", 0.0f);
            // Angles are degrees in the file and radians in the shape. Two full turns either way
            // are allowed so that an arc across 0 can be written with `to` above `from`: 300 to 60
            // is refused, while 300 to 420 or -60 to 60 describes it.
            s.from = glm::radians(r.required(value, place, "from", -720.0f, 720.0f));
            s.to = glm::radians(r.required(value, place, "to", -720.0f, 720.0f));
            if (s.to < s.from) r.fail(member(place, "to"), "must not be below 'from' (the arc runs counter-clockwise)");
            break;
        case Shape::Kind::Ellipse: {
            s.point = r.point(main, at);
            s.other = 0.5f * r.point(value, place, "size");
            // point() accepts zero and negative numbers, so the sign has to be checked here.
            if (s.other.x <= 0.0f || s.other.y <= 0.0f) r.fail(member(place, "size"), "must be more than 0 each way");
            const float turn = glm::radians(r.number(value, place, "turn", 0.0f, -360.0f, 360.0f));
            // Keeps the cosine and sine in place of the angle: no turn is (1, 0), a quarter turn
            // is (0, 1).
            s.turn = {std::cos(turn), std::sin(turn)};
            break;
        }
        case Shape::Kind::Text:
            if (!main.is_string() || main.get_ref<const std::string&>().empty())
                r.fail(at, "must be a non-empty string");
            else
                s.text = main.get<std::string>();
            s.letterSize = r.required(value, place, "size", 1.0f, 1000.0f);
            s.point = value.contains("at") ? r.point(value.at("at"), member(place, "at")) : glm::vec2(0.0f);
            break;
        case Shape::Kind::Above:
            s.y = r.number(main, at);
            break;
        case Shape::Kind::Union:
            if (form->key == std::string_view("use")) {
                // readShape would take an object here as well, so the test for a string is what
                // limits `use` to names. The named shape becomes the single part of a new union,
                // and the move, grow and outline read below belong to that union, leaving the
                // named shape as it was.
                if (!main.is_string()) {
                    r.fail(at, "must be the name of a shape");
                    return {};
                }
                s.parts = {readShape(r, main, at, names)};
                break;
            }
            // A plain union is read just like an intersection, as a list of at least one shape.
            [[fallthrough]];
        case Shape::Kind::Intersect:
            s.parts = readShapeList(r, main, at, names, 1, 1000);
            break;
        case Shape::Kind::Cut:
            // Exactly two shapes, kept in the order written.
            s.parts = readShapeList(r, main, at, names, 2, 2);
            break;
        // No entry of kShapeForms has this kind, so it is not reached from a file; the case
        // completes the switch.
        case Shape::Kind::Everything:
            break;
    }
    // Read after the switch so that every form gets them alike. grow may be negative. outline is
    // set only when the key is there, so a shape without one keeps the default of its field: an
    // outline of 4 gives a half width of 2.
    if (value.contains("move")) s.move = r.point(value.at("move"), member(place, "move"));
    s.grow = r.number(value, place, "grow", 0.0f);
    if (value.contains("outline"))
        s.outlineHalfWidth = 0.5f * r.number(value.at("outline"), member(place, "outline"), 0.0f);
    return s;
}

Paint readGradient(Reader& r, const Json& value, const std::string& place) {
    Paint p;
    p.gradient = true;
    if (!r.expectObject(value, place)) return p;
    r.checkKeys(value, place, {"top", "bottom", "topY", "bottomY"});
    p.top = r.color(value, place, "top");
    p.bottom = r.color(value, place, "bottom");
    p.topY = r.required(value, place, "topY");
    p.bottomY = r.required(value, place, "bottomY");
    // Equal heights would leave no distance for the colours to change over. Only equality is
    // refused, so topY may be the larger or the smaller number.
    if (p.topY == p.bottomY) r.fail(member(place, "topY"), "must differ from 'bottomY'");
    return p;
}

NoiseSpec readNoise(Reader& r, const Json& value, const std::string& place) {
    NoiseSpec n;
    if (!r.expectObject(value, place)) return n;
    r.checkKeys(value, place, {"scale", "wrap", "octaves", "seed"});
    // Must be read before wrap, whose fallback is taken from scale.x.
    n.scale = r.point(value, place, "scale");
    n.wrap = r.whole(value, place, "wrap", static_cast<int>(n.scale.x), 1, 4096);
    n.octaves = r.whole(value, place, "octaves", 1, 1, 8);
    n.seed = r.whole(value, place, "seed", 1, 0, 1000000);
    return n;
}

NoiseLayer readNoiseLayer(Reader& r, const Json& value, const std::string& place) {
    NoiseLayer layer;
    if (!r.expectObject(value, place)) return layer;
    r.checkKeys(value, place, {"weight", "noise", "stripes", "bend", "bendAmount"});
    layer.weight = r.number(value, place, "weight", 1.0f);
    // The two tests are equal when both keys are there and when neither is, so this one comparison
    // refuses both cases and leaves exactly one for the code below.
    if (value.contains("stripes") == value.contains("noise")) {
        r.fail(place, "needs either 'noise' (a list of noises multiplied) or 'stripes'");
        return layer;
    }
    if (value.contains("stripes")) {
        layer.stripes = true;
        // The 0 is the lower limit here, not a fallback; the key is known to be there.
        layer.stripeCount = r.number(value.at("stripes"), member(place, "stripes"), 0.0f);
        if (value.contains("bend")) layer.bend = readNoise(r, value.at("bend"), member(place, "bend"));
        layer.bendAmount = r.number(value, place, "bendAmount", 0.0f);
        return layer;
    }
    const Json& list = value.at("noise");
    if (!list.is_array() || list.empty()) {
        r.fail(member(place, "noise"), "must be a non-empty list of noises");
        return layer;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        layer.product.push_back(readNoise(r, list.at(i), item(member(place, "noise"), i)));
    return layer;
}

// The caller has checked that `value` is an object with a `pattern` key. Keys are checked inside
// each branch because every pattern has its own set, so `cells` on a ring pattern is an unknown
// key.
PaintStep readPattern(Reader& r, const Json& value, const std::string& place) {
    PaintStep step;
    step.isPattern = true;
    Pattern& p = step.pattern;
    const Json& kind = value.at("pattern");
    // Compares JSON with text, so a `pattern` that is not a string simply matches nothing and ends
    // in the last branch with its message.
    if (kind == "rings") {
        p.kind = Pattern::Kind::Rings;
        r.checkKeys(value, place, {"pattern", "colors", "line", "lineWidth"});
        p.colors = r.colors(value, place, 1, 64);
        p.line = r.color(value, place, "line");
        p.lineHalfWidth = 0.5f * r.required(value, place, "lineWidth", 0.0f);
    } else if (kind == "checker") {
        p.kind = Pattern::Kind::Checker;
        r.checkKeys(value, place, {"pattern", "colors", "cells"});
        p.colors = r.colors(value, place, 2, 2);
        p.cells = r.whole(value, place, "cells", 8, 1, 1024);
    } else if (kind == "vertical") {
        p.kind = Pattern::Kind::Vertical;
        r.checkKeys(value, place, {"pattern", "bottom", "top", "curve"});
        // The bottom colour is entry 0 and the top colour entry 1; whoever reads `colors` for this
        // kind depends on that order.
        p.colors = {r.color(value, place, "bottom"), r.color(value, place, "top")};
        p.curve = r.number(value, place, "curve", 1.0f, 0.01f, 100.0f);
    } else if (kind == "noise") {
        p.kind = Pattern::Kind::Noise;
        r.checkKeys(value, place, {"pattern", "colors", "bias", "layers", "patches"});
        p.colors = r.colors(value, place, 2, 2);
        p.bias = r.number(value, place, "bias", 0.0f);
        const Json* layers = value.contains("layers") ? &value.at("layers") : nullptr;
        if (!layers || !layers->is_array() || layers->empty()) {
            r.fail(member(place, "layers"), "must be a non-empty list of layers");
        } else {
            for (std::size_t i = 0; i < layers->size(); ++i)
                p.layers.push_back(readNoiseLayer(r, layers->at(i), item(member(place, "layers"), i)));
        }
        if (value.contains("patches")) {
            const Json& patches = value.at("patches");
            const std::string at = member(place, "patches");
            if (r.expectObject(patches, at)) {
                r.checkKeys(patches, at, {"color", "amount", "noise", "from", "to"});
                p.patches = true;
                p.patchColor = r.color(patches, at, "color");
                p.patchAmount = r.number(patches, at, "amount", 1.0f, 0.0f, 1.0f);
                // `patches` may be left out, but once it is there its noise is required, as is its
                // colour.
                if (patches.contains("noise"))
                    p.patchNoise = readNoise(r, patches.at("noise"), member(at, "noise"));
                else
                    r.fail(at, "missing 'noise'");
                p.patchFrom = r.number(patches, at, "from", 0.0f, 0.0f, 1.0f);
                p.patchTo = r.number(patches, at, "to", 1.0f, 0.0f, 1.0f);
            }
        }
    } else {
        r.fail(member(place, "pattern"), "must be \"rings\", \"checker\", \"vertical\" or \"noise\"");
    }
    return step;
}

PaintStep readStep(Reader& r, const Json& value, const std::string& place, const ShapeNames& names) {
    if (!r.expectObject(value, place)) return {};
    // A pattern is handled before the keys of a fill are checked, and none of the patterns lists
    // `fill`, so a step is either a pattern or a painted shape, never a mix.
    if (value.contains("pattern")) return readPattern(r, value, place);
    r.checkKeys(value, place, {"fill", "color", "gradient", "opacity", "softness"});
    PaintStep step;
    if (value.contains("fill")) step.shape = readShape(r, value.at("fill"), member(place, "fill"), names);
    // True for both keys and for neither, so exactly one of them gets past.
    if (value.contains("color") == value.contains("gradient")) {
        r.fail(place, "needs either 'color' or 'gradient'");
    } else if (value.contains("color")) {
        // A plain colour goes into `top` alone, with no gradient heights.
        step.paint.top = r.color(value.at("color"), member(place, "color"));
    } else {
        step.paint = readGradient(r, value.at("gradient"), member(place, "gradient"));
    }
    // Multiplies the alpha the colours already have instead of replacing it: an alpha of 0.5 with
    // an opacity of 0.5 ends at 0.25. Both ends are scaled so that a gradient fades evenly.
    const float opacity = r.number(value, place, "opacity", 1.0f, 0.0f, 1.0f);
    step.paint.top.a *= opacity;
    step.paint.bottom.a *= opacity;
    step.softness = r.number(value, place, "softness", 1.0f, 0.01f, 100.0f);
    return step;
}

// "size": [width, height] in pixels, or "fit" to end where the picture's texts end.
glm::ivec2 readSize(Reader& r, const Json& value, const std::string& place) {
    // (0, 0) marks \"fit\". It cannot be mistaken for a size, since given sides are at least 1 and
    // a failure returns or keeps 1 as well.
    if (value == "fit") return glm::ivec2(0);
    const std::string problem =
        fmt::format("must be [width, height], whole pixels from 1 to {}, or \"fit\"", kMostSide);
    if (!value.is_array() || value.size() != 2) {
        r.fail(place, problem);
        return glm::ivec2(1);
    }
    glm::ivec2 size(1);
    for (int i = 0; i < 2; ++i) {
        const Json& side = value.at(static_cast<std::size_t>(i));
        if (!side.is_number_integer() || side.get<double>() < 1 || side.get<double>() > kMostSide)
            r.fail(place, problem);
        else
            size[i] = side.get<int>();
    }
    return size;
}

// The steps and size of a picture; `names` holds the shapes it may use and gains its own "shapes".
void readPicture(Reader& r, const Json& value, const std::string& place, PictureDescription& picture, ShapeNames& names,
                 bool sizeRequired) {
    // `sizeRequired` is false for a sprite made like another, whose `picture` and `names` arrive
    // already filled: a size given here replaces the old one, and size and paint may both be left
    // out.
    if (value.contains("size"))
        picture.size = readSize(r, value.at("size"), member(place, "size"));
    else if (sizeRequired)
        r.fail(place, "missing 'size'");
    // Shapes come before paint because the steps look them up by name.
    if (value.contains("shapes")) {
        const Json& shapes = value.at("shapes");
        // Each shape is read before its name is stored, so a sprite made like another can redefine
        // a shape in terms of the inherited one of the same name. Steps already in the picture
        // hold their own copies and do not change. A faulty shape is stored too, which spares
        // later uses a second message about a missing name.
        if (r.expectObject(shapes, member(place, "shapes")))
            for (const auto& [name, shape] : inFileOrder(r.file(), member(place, "shapes"), shapes))
                names.insert_or_assign(*name, readShape(r, *shape, member(member(place, "shapes"), *name), names));
    }
    if (!value.contains("paint")) {
        if (sizeRequired) r.fail(place, "missing 'paint'");
        return;
    }
    const Json& paint = value.at("paint");
    if (!paint.is_array()) {
        r.fail(member(place, "paint"), "must be a list of paint steps");
        return;
    }
    // Steps are added at the end, so inherited steps stay and come before the new ones.
    for (std::size_t i = 0; i < paint.size(); ++i)
        picture.steps.push_back(readStep(r, paint.at(i), item(member(place, "paint"), i), names));
}

}  // namespace

// Returns the sound sprites in file order even when others had problems, so an empty `errors` and
// not a full list is the sign that everything was read.
std::vector<SpriteDescription> readSprites(const JsonFile& file, std::vector<DataError>& errors) {
    std::vector<SpriteDescription> sprites;
    Reader r(file, errors);
    if (!r.expectObject(file.value(), "")) return sprites;

    // A finished sprite as later ones may build on it. It keeps the named shapes, which the sprite
    // description does not carry, so that a sprite made like it can use them.
    struct Drawn {
        SpriteDescription sprite;
        ShapeNames shapes;
        // A base sprite can be named by `like` but is left out of the result. The flag is not
        // inherited: a sprite made like a base one is returned unless it says `base` itself.
        bool base = false;
    };
    std::map<std::string, Drawn, std::less<>> drawn;
    for (const auto& [name, entry] : inFileOrder(file, "", file.value())) {
        const std::string& place = *name;
        const Json& value = *entry;
        if (!r.expectObject(value, place)) continue;
        // Remembered so that only this sprite's own problems drop it, not those of the sprites
        // before it.
        const std::size_t before = r.problems();
        r.checkKeys(value, place, {"like", "base", "size", "border", "shapes", "paint"});
        Drawn d;
        d.sprite.name = *name;
        if (value.contains("like")) {
            const Json& like = value.at("like");
            // `drawn` holds only sprites above this one that had no problems, so a faulty sprite
            // also fails those made like it, and no sprite can be like itself.
            const auto it = like.is_string() ? drawn.find(like.get_ref<const std::string&>()) : drawn.end();
            if (it == drawn.end()) {
                r.fail(member(place, "like"), "must name a sprite above this one that has no problems");
            } else {
                // Copied before the other keys are read, so what this sprite says about its
                // border, size and shapes overrides what it inherits.
                d.sprite.border = it->second.sprite.border;
                d.sprite.picture = it->second.sprite.picture;
                d.shapes = it->second.shapes;
            }
        }
        if (value.contains("base")) {
            if (value.at("base").is_boolean())
                d.base = value.at("base").get<bool>();
            else
                r.fail(member(place, "base"), "must be true or false");
        }
        if (value.contains("border")) {
            const Json& border = value.at("border");
            if (!border.is_array() || border.size() != 4) {
                r.fail(member(place, "border"), "must be [left, bottom, right, top] in pixels");
            } else {
                // Written number by number over the inherited border, in the order left, bottom,
                // right, top.
                for (std::size_t i = 0; i < 4; ++i)
                    d.sprite.border[static_cast<int>(i)] =
                        r.number(border.at(i), item(member(place, "border"), i), 0.0f, kMostSide);
            }
        }
        readPicture(r, value, place, d.sprite.picture, d.shapes, !value.contains("like"));
        // Leaves the sprite out of both the result and `drawn`.
        if (r.problems() != before) continue;
        // The copy for the result must be made before `d` is moved away on the next line.
        if (!d.base) sprites.push_back(d.sprite);
        drawn.insert_or_assign(*name, std::move(d));
    }
    return sprites;
}

// A file that cannot be read adds one error and gives no sprites; otherwise the result may be
// partial, as with readSprites.
std::vector<SpriteDescription> loadSpriteFile(const std::string& path, std::vector<DataError>& errors) {
    DataError error;
    const std::optional<JsonFile> file = JsonFile::read(path, "sprite file", error);
    if (!file) {
        errors.push_back(std::move(error));
        return {};
    }
    return readSprites(*file, errors);
}

// All or nothing, unlike the sprites: a single problem gives nullopt, with every problem found in
// `errors`.
std::optional<TextureDescription> readTexture(const JsonFile& file, std::vector<DataError>& errors) {
    Reader r(file, errors);
    const Json& json = file.value();
    if (!r.expectObject(json, "")) return std::nullopt;
    r.checkKeys(json, "", {"size", "repeat", "shapes", "paint"});
    TextureDescription texture;
    // The name comes from the file and not from its content: grass.json describes the texture
    // \"grass\", so renaming the file renames the texture.
    texture.name = std::filesystem::path(file.file()).stem().string();
    if (json.contains("repeat")) {
        if (json.at("repeat").is_boolean())
            texture.repeat = json.at("repeat").get<bool>();
        else
            r.fail("repeat", "must be true or false");
    }
    // Starts empty, so a texture can use only the shapes it defines itself.
    ShapeNames names;
    readPicture(r, json, "", texture.picture, names, true);
    // \"fit\" arrives as (0, 0) and would pass as square, so zero is tested apart.
    if (texture.picture.size.x == 0 || texture.picture.size.x != texture.picture.size.y)
        r.fail("size", "must be square, [side, side]");
    if (r.problems() > 0) return std::nullopt;
    return texture;
}

// Needs all three values and gives nullopt on any problem. A missing or wrong `halo` returns early
// because the lookups below need an object.
std::optional<TextHalo> readTextHalo(const JsonFile& file, std::vector<DataError>& errors) {
    Reader r(file, errors);
    const Json& json = file.value();
    if (!r.expectObject(json, "")) return std::nullopt;
    r.checkKeys(json, "", {"halo"});
    if (!json.contains("halo")) {
        r.fail("", "missing 'halo'");
        return std::nullopt;
    }
    const Json& value = json.at("halo");
    if (!r.expectObject(value, "halo")) return std::nullopt;
    r.checkKeys(value, "halo", {"color", "width", "lightAbove"});
    TextHalo halo;
    halo.color = r.color(value, "halo", "color");
    halo.width = r.required(value, "halo", "width", 0.0f, kMostHaloWidth);
    halo.lightAbove = r.required(value, "halo", "lightAbove", 0.0f, 1.0f);
    if (r.problems() > 0) return std::nullopt;
    return halo;
}

std::optional<TextHalo> loadTextHaloFile(const std::string& path, std::vector<DataError>& errors) {
    DataError error;
    const std::optional<JsonFile> file = JsonFile::read(path, "text file", error);
    if (!file) {
        errors.push_back(std::move(error));
        return std::nullopt;
    }
    return readTextHalo(*file, errors);
}

std::string textFileOf(const std::string& dataFolder) {
    return dataFolder + "/ui/text.json";
}

std::optional<TextureDescription> loadTextureFile(const std::string& path, std::vector<DataError>& errors) {
    DataError error;
    const std::optional<JsonFile> file = JsonFile::read(path, "texture file", error);
    if (!file) {
        errors.push_back(std::move(error));
        return std::nullopt;
    }
    return readTexture(*file, errors);
}

// Looks at the folder itself, not at folders inside it. nullopt means the listing failed, with the
// reason in `ec`; a folder without .json files gives an empty list.
std::optional<std::vector<std::filesystem::path>> textureFiles(const std::filesystem::path& folder,
                                                               std::error_code& ec) {
    std::vector<std::filesystem::path> files;
    // The error_code forms report a failure in `ec` instead of throwing. An error halfway ends the
    // loop, and the test after it discards the files found so far rather than passing off a
    // partial list as complete.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) return std::nullopt;
    // A directory is listed in no particular order, so sorting gives the same sequence for the
    // same files on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// A texture with problems is skipped and the rest still load, so the result can be shorter than
// the list of files. A folder that cannot be listed gives one error and no textures.
std::vector<TextureDescription> loadTextureFolder(const std::filesystem::path& folder, std::vector<DataError>& errors) {
    std::vector<TextureDescription> textures;
    std::error_code ec;
    const auto files = textureFiles(folder, ec);
    if (!files) {
        errors.push_back({.file = folder.string(), .problem = "cannot read the texture folder: " + ec.message()});
        return textures;
    }
    for (const std::filesystem::path& path : *files)
        if (std::optional<TextureDescription> texture = loadTextureFile(path.string(), errors))
            textures.push_back(std::move(*texture));
    return textures;
}

}  // namespace toval
