#pragma once
// The one reader of the game's data files: scenes, templates, animations, sound descriptions, settings and
// input scripts. It reads a file or a text, parses JSON with comments allowed and never throws, and gives
// every problem as a DataError: "data/audio/pop.json:7:9: layers[0].freq: must be between 1 and 20000".
//
// The text is read in one pass of our own (readJson), which builds the nlohmann::json value the engine uses
// and notes where each value starts, so that a problem found later in a value is told with its line and
// column without reading the text again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Where each value of a text starts (a member: where its key starts), noted in the order they come, eight
// bytes a value. Its lookups read the keys along the way from the text, which is JSON already read.
class JsonStarts {
public:
    // Where the value `keyPath` names starts in `text`; the last one when a key is given twice.
    std::optional<std::size_t> find(std::string_view keyPath, std::string_view text) const;
    // The key path of the value noted index-th.
    std::string pathOf(std::size_t index, std::string_view text) const;

private:
    friend class JsonReader;
    static constexpr std::uint32_t kMember = 1u << 31;  // on `at`: a member, found by its key
    struct Start {
        std::uint32_t at;   // the offset, and kMember
        std::uint32_t end;  // the index after the value's own: its members or items lie in between
    };
    std::size_t endOf(std::size_t index) const;
    void seek(std::size_t index, std::size_t matched, std::string_view keyPath, std::string_view text,
              std::optional<std::size_t>& found) const;
    std::vector<Start> starts_;
};

struct JsonReading {
    nlohmann::json value;  // null when the text is refused
    JsonStarts starts;
    struct Problem {
        std::size_t offset;  // where in the text
        std::string place;   // the key path, for a key given twice
        std::string words;
        bool validJson;  // JSON allows it, the game does not: a key given twice, nesting past kMostNesting
    };
    std::optional<Problem> problem;  // the first one in the text
};

// Reads a text of less than 2 GiB as nlohmann::json::parse(text, nullptr, true, true) would, to the same
// value, but refuses a key given twice, nesting deeper than kMostNesting, a NUL byte (nlohmann takes it for
// the end of the text) and a number too large for a double (nlohmann's error too) with words of its own.
JsonReading readJson(std::string_view text);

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
    // Where the value `keyPath` names starts in the text: the value keeps an object's members sorted by
    // key, and a file whose members build on the ones above them reads them in this order.
    std::optional<std::size_t> startOf(std::string_view keyPath) const { return starts_.find(keyPath, text_); }

private:
    JsonFile(std::string text, std::string file, JsonReading reading);

    std::string text_;
    std::string file_;
    nlohmann::json value_;
    JsonStarts starts_;
};

}  // namespace toval
