/*
 * Reads and writes input scripts, text with one JSON object per line that says what input happens
 * at which time. load() reads the file and passes its text to parse(), which has readEvent() check
 * and convert each line and then sorts the events by time. The first bad line ends the parse with
 * an error and no script. InputScriptWriter goes the other way: it appends each event as the text
 * InputScript::line() makes of it, using the same keys that readEvent() accepts.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/data/json_file.h"

namespace toval {

namespace {

using nlohmann::json;

// Far beyond any screen, and well inside a float.
constexpr double kMostPixels = 1000000.0;

// A problem with one line, and the key it is about ("" for the line as a whole).
struct Problem {
    // Names a key the line really has, since the error is looked up by it: a missing "state" is
    // reported under "key", and a missing "t" under the line as a whole.
    std::string key;
    std::string text;

    bool empty() const { return text.empty(); }
};

std::optional<Vec2> readPosition(const json& event, bool required, Problem& problem) {
    const bool hasX = event.contains("x");
    const bool hasY = event.contains("y");
    if (!hasX && !hasY) {
        if (required) problem = {"pointer", "a pointer \"down\" or \"move\" needs \"x\" and \"y\""};
        return std::nullopt;
    }
    // One coordinate without the other is refused even where the position is optional.
    if (!hasX || !hasY || !event["x"].is_number() || !event["y"].is_number()) {
        problem = {hasX ? "x" : "y", "\"x\" and \"y\" must both be numbers (pixels from the bottom-left)"};
        return std::nullopt;
    }
    for (const char* axis : {"x", "y"}) {
        // Checked as a double, before the value is narrowed to a float below, so a huge number
        // never reaches that conversion. Exactly 1000000 passes and 1000000.5 is refused.
        if (std::abs(event[axis].get<double>()) > kMostPixels) {
            const std::string most = std::to_string(int(kMostPixels));
            problem = {axis, std::string("\"") + axis + "\" must be from -" + most + " to " + most + " pixels"};
            return std::nullopt;
        }
    }
    return Vec2(event["x"].get<float>(), event["y"].get<float>());
}

// Fills `out` from one line and returns true, or returns false with `problem` set. `out` may be
// partly filled by then, so the caller must drop it on failure.
bool readEvent(const json& event, InputEvent& out, Problem& problem) {
    if (!event.is_object()) {
        problem = {"", "each line must be one JSON object"};
        return false;
    }
    // The type is tested before get<double>(), which throws on a value of another type such as a
    // string.
    if (!event.contains("t") || !event["t"].is_number() || event["t"].get<double>() < 0.0) {
        problem = {event.contains("t") ? "t" : "",
                   "\"t\" (seconds of run time, not negative) is missing or not a number"};
        return false;
    }
    out.t = event["t"].get<double>();
    static const std::set<std::string> known{"t", "pointer", "x", "y", "key", "state", "press", "focus", "pause"};
    for (const auto& [key, value] : event.items()) {
        if (!known.contains(key)) {
            problem = {key, "unknown key " + echo(key)};
            return false;
        }
    }
    // A line with both "pointer" and "key" counts 2 and one with just "t" counts 0; both are
    // refused. The branches below rely on exactly one being there.
    const int kinds = int(event.contains("pointer")) + int(event.contains("key")) + int(event.contains("press")) +
                      int(event.contains("focus")) + int(event.contains("pause"));
    if (kinds != 1) {
        problem = {"", "a line needs exactly one of \"pointer\", \"key\", \"press\", \"focus\", \"pause\""};
        return false;
    }
    if (event.contains("pointer")) {
        const json& what = event["pointer"];
        const std::string action = what.is_string() ? what.get<std::string>() : "";
        if (action == "down")
            out.kind = InputEvent::Kind::PointerDown;
        else if (action == "move")
            out.kind = InputEvent::Kind::PointerMove;
        else if (action == "up")
            out.kind = InputEvent::Kind::PointerUp;
        else {
            problem = {"pointer", "\"pointer\" must be \"down\", \"move\" or \"up\""};
            return false;
        }
        // An "up" may leave out its position, which then stays empty, but a malformed position on
        // it is still an error.
        out.position = readPosition(event, out.kind != InputEvent::Kind::PointerUp, problem);
        return problem.empty();
    }
    if (event.contains("key")) {
        if (!event["key"].is_string() || event["key"].get<std::string>().empty()) {
            problem = {"key", "\"key\" must name a key, such as \"back\" or \"w\""};
            return false;
        }
        out.name = event["key"].get<std::string>();
        const std::string state =
            event.contains("state") && event["state"].is_string() ? event["state"].get<std::string>() : "";
        if (state == "down")
            out.kind = InputEvent::Kind::KeyDown;
        else if (state == "up")
            out.kind = InputEvent::Kind::KeyUp;
        else {
            problem = {event.contains("state") ? "state" : "key", "\"state\" must be \"down\" or \"up\""};
            return false;
        }
        return true;
    }
    if (event.contains("press")) {
        if (!event["press"].is_string() || event["press"].get<std::string>().empty()) {
            problem = {"press", "\"press\" must name a control"};
            return false;
        }
        out.kind = InputEvent::Kind::Press;
        out.name = event["press"].get<std::string>();
        return true;
    }
    // Only "focus" and "pause" are left here, so whatever is not the one is the other.
    const char* flagKey = event.contains("focus") ? "focus" : "pause";
    out.kind = event.contains("focus") ? InputEvent::Kind::Focus : InputEvent::Kind::Pause;
    if (!event[flagKey].is_boolean()) {
        problem = {flagKey, std::string("\"") + flagKey + "\" must be true or false"};
        return false;
    }
    out.flag = event[flagKey].get<bool>();
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines and lines starting with "//" are skipped but still counted, so that reported
        // numbers match the file. With "\r" in the set, an empty line with a Windows line ending
        // is blank too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        // Each line is a document of its own; its errors move to the line's number.
        DataError failure;
        const std::optional<JsonFile> event = JsonFile::parse(line, fileName, failure);
        InputEvent parsed;
        parsed.line = number;
        Problem problem;
        // When the line is not valid JSON, readEvent() is not run and `failure` is what
        // JsonFile::parse() reported.
        if (event && !readEvent(event->value(), parsed, problem)) {
            failure = event->errorAt(problem.key, problem.text);
            failure.place.clear();
        }
        if (!event || !problem.empty()) {
            // The line was parsed alone, so a position within it says nothing about the file: an
            // error on the file's third line must say 3.
            failure.line = number;
            error = failure.message();
            return std::nullopt;
        }
        script.events.push_back(std::move(parsed));
    }
    // Lines may stand in any time order in the file. The sort is stable so that events at the same
    // time keep their file order: a "down" and an "up" both at 1.5 must not change places.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.t < b.t; });
    return script;
}

// The reverse of readEvent(): a press of the back key at 1.5 seconds becomes
// {"t":1.5,"key":"back","state":"down"}. A pointer event without a position is written without "x"
// and "y", which readEvent() takes back only for "up". dump() without an indent keeps the text on
// one line, as parse() needs.
std::string InputScript::line(const InputEvent& event) {
    // In the order a person writes them, the time first.
    nlohmann::ordered_json out{{"t", event.t}};
    const auto pointer = [&](const char* action) {
        out["pointer"] = action;
        if (event.position) {
            out["x"] = event.position->x;
            out["y"] = event.position->y;
        }
    };
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            pointer("down");
            break;
        case InputEvent::Kind::PointerMove:
            pointer("move");
            break;
        case InputEvent::Kind::PointerUp:
            pointer("up");
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            out["key"] = event.name;
            out["state"] = event.kind == InputEvent::Kind::KeyDown ? "down" : "up";
            break;
        case InputEvent::Kind::Press:
            out["press"] = event.name;
            break;
        case InputEvent::Kind::Focus:
            out["focus"] = event.flag;
            break;
        case InputEvent::Kind::Pause:
            out["pause"] = event.flag;
            break;
    }
    return out.dump();
}

std::optional<InputScriptWriter> InputScriptWriter::open(const std::string& path, std::string& error) {
    InputScriptWriter writer;
    // Empties a file that is already there, so a recording never continues an older one.
    writer.file_.open(path, std::ios::trunc);
    if (!writer.file_) {
        error = path + ": cannot write the recorded input";
        return std::nullopt;
    }
    return writer;
}

void InputScriptWriter::write(const InputEvent& event) {
    file_ << InputScript::line(event) << "\n";
    // Flushed after each event, so that the events so far are in the file even if the program ends
    // abruptly.
    file_.flush();
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    DataError failure;
    // A failed read and a bad line both come back as a message in `error`; the path serves as the
    // file name in parse errors.
    const std::optional<std::string> text = readDataFile(path, "input script", failure);
    if (!text) {
        error = failure.message();
        return std::nullopt;
    }
    return parse(*text, path, error);
}

}  // namespace toval
