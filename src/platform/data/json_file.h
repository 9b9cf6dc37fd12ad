#pragma once
// The one reader of the game's data files: scenes, templates, animations, sound descriptions, settings and
// input scripts. It reads a file or a text, parses JSON with comments allowed and never throws, and gives
// every problem in one shape:
//
//   FILE:LINE:COLUMN: PLACE: PROBLEM      data/audio/pop.json:7:9: layers[0].freq: must be between 1 and 20000
//
// LINE:COLUMN is left out where the text is not known, PLACE where the problem is the file's as a whole.
// A key path names a value as "states[0].keys.position" (members by dots, list items by index).

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace toval {

struct DataError {
    std::string file;
    int line = 0;  // 1 for the first; 0 where the text is not known
    int column = 0;
    std::string place;  // a key path, an object ("object \"UI/Bar\""), or "" for the whole file
    std::string problem;

    std::string message() const;
};

// Key paths: member("states[0]", "name") is "states[0].name", item("states", 0) is "states[0]".
std::string member(std::string_view path, std::string_view key);
std::string item(std::string_view path, std::size_t index);

// Reads a whole file. `what` names it in the error: "cannot read the settings file".
std::optional<std::string> readDataFile(const std::string& path, std::string_view what, DataError& error);

class JsonFile {
public:
    // Parses `text`, named `file` in errors. A syntax error, a number too large for a double or a key given
    // twice gives nothing and the error with its line and column.
    static std::optional<JsonFile> parse(std::string text, std::string file, DataError& error);
    // readDataFile, then parse.
    static std::optional<JsonFile> read(const std::string& path, std::string_view what, DataError& error);

    const nlohmann::json& value() const { return value_; }
    const std::string& file() const { return file_; }

    // An error at the value `keyPath` names (its key, for a member), with its line and column when the
    // path is found in the text.
    DataError errorAt(std::string keyPath, std::string problem) const;

private:
    JsonFile(std::string text, std::string file, nlohmann::json value);

    std::string text_;
    std::string file_;
    nlohmann::json value_;
    // Where each value starts in the text, by key path; worked out on the first error only.
    mutable std::shared_ptr<const std::map<std::string, std::size_t>> starts_;
};

}  // namespace toval
