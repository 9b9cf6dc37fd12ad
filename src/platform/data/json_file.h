#pragma once
// The one reader of the game's data files: scenes, templates, animations, sound descriptions, settings and
// input scripts. It reads a file or a text, parses JSON with comments allowed and never throws, and gives
// every problem as a DataError: "data/audio/pop.json:7:9: layers[0].freq: must be between 1 and 20000".

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/data_error.h"

namespace toval {

// Far above anything the game's own data holds (its largest scene is 15 KB; an input script recorded over an
// hour of dragging is some 10 MB): a larger file, or one nested deeper, is refused rather than let to take
// the memory or the stack.
inline constexpr std::size_t kMostFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMostNesting = 256;  // lists and objects within each other

// Reads a whole file of at most kMostFileBytes. `what` names it in the error: "cannot read the settings file".
std::optional<std::string> readDataFile(const std::string& path, std::string_view what, DataError& error);

class JsonFile {
public:
    // Parses `text`, named `file` in errors. A syntax error, a number too large for a double, a key given
    // twice or lists and objects nested more than kMostNesting deep give nothing and the error with its line
    // and column; so does a text longer than kMostFileBytes, without them.
    static std::optional<JsonFile> parse(std::string text, std::string file, DataError& error);
    // readDataFile, then parse.
    static std::optional<JsonFile> read(const std::string& path, std::string_view what, DataError& error);

    const nlohmann::json& value() const { return value_; }
    const std::string& file() const { return file_; }
    std::size_t size() const { return text_.size(); }  // the bytes of its text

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
