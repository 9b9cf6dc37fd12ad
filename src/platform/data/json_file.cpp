#include "platform/data/json_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/data/json_scan.h"

namespace toval {

namespace {

using nlohmann::json;

struct TextPlace {
    int line = 1;
    int column = 1;
};

TextPlace placeOf(std::string_view text, std::size_t offset) {
    TextPlace place;
    for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// nlohmann's words without its "[json.exception.parse_error.101] parse error at line 1, column 5: ", and
// with the text it last read cut to a readable length.
std::string syntaxProblem(const std::string& what) {
    std::string problem = what;
    if (const auto bracket = problem.find("] "); problem.starts_with("[json.exception") && bracket != std::string::npos)
        problem = problem.substr(bracket + 2);
    if (problem.starts_with("parse error"))
        if (const auto colon = problem.find(": "); colon != std::string::npos) problem = problem.substr(colon + 2);
    constexpr std::string_view kLastRead = "last read: '";
    if (const auto read = problem.find(kLastRead); read != std::string::npos) {
        const std::size_t start = read + kLastRead.size();
        const std::size_t end = std::max(problem.rfind('\''), start);
        problem = problem.substr(0, start) + cut(std::string_view(problem).substr(start, end - start), kMostEchoed) +
                  problem.substr(end);
    }
    return "not valid JSON: " + problem;
}

// Where a "//" comment ends, as the parser sees it.
constexpr const char* kLineEnds = "\r\n";

std::string tooLarge(std::string_view what) {
    return "larger than " + std::to_string(kMostFileBytes / (1024 * 1024)) + " MiB, the most a " + std::string(what) +
           " may be";
}

// Where the list or object that goes past kMostNesting opens, in text read as far as that.
std::size_t offsetOfTooDeep(std::string_view text) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const std::size_t end = text[i + 1] == '/' ? text.find_first_of(kLineEnds, i) : text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end;
        } else if ((c == '[' || c == '{') && ++depth > kMostNesting) {
            return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// Builds the document from nlohmann's parse events, so that a bad number or a key given twice is an error
// to report rather than an exception.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, json& root) : text_(text), root_(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& name) {
        Frame& frame = open_.back();
        // One look-up finds a key given twice and the slot its value goes to (the last one given counts).
        const auto [slot, added] = frame.value->get_ref<json::object_t&>().try_emplace(std::move(name));
        frame.member = &*slot;
        if (!added && !twice_) twice_ = member(openPath(), slot->first);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& failure) {
        failed_ = true;
        if (failure.id == 406) {  // out_of_range: a number beyond a double
            offset_ = position >= token.size() ? position - token.size() : 0;
            problem_ = "the number " + cut(token, kMostEchoed) + " is too large";
        } else {
            offset_ = position == 0 ? 0 : position - 1;
            problem_ = syntaxProblem(failure.what());
        }
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }
    const std::optional<std::string>& keyGivenTwice() const { return twice_; }

private:
    struct Frame {
        json* value;
        json::object_t::value_type* member = nullptr;  // the member being read, in an object
    };

    // The key path of the innermost open object or list: each is the last item of its list or the member
    // being read of its object.
    std::string openPath() const {
        std::string path;
        for (size_t i = 1; i < open_.size(); ++i) {
            const Frame& parent = open_[i - 1];
            path = parent.value->is_array() ? item(path, parent.value->size() - 1) : member(path, parent.member->first);
        }
        return path;
    }

    // Puts a value where the parse stands; returns where it went.
    json* place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.value->is_array()) {
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        json& slot = frame.member->second;
        slot = std::move(value);
        return &slot;
    }

    bool add(json value) {
        place(std::move(value));
        return true;
    }

    bool open(json container) {
        if (open_.size() == kMostNesting) {
            failed_ = true;
            offset_ = offsetOfTooDeep(text_);
            problem_ = "lists and objects nested more than " + std::to_string(kMostNesting) + " deep";
            return false;
        }
        open_.push_back({place(std::move(container)), {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    json& root_;
    std::vector<Frame> open_;
    bool failed_ = false;
    std::size_t offset_ = 0;
    std::string problem_;
    std::optional<std::string> twice_;
};

// Finds where every value starts in text already known to be JSON (comments allowed); a member starts at
// its key. A key given twice ends at its last place, the one that counts.
class StartFinder {
public:
    StartFinder(std::string_view text, std::map<std::string, std::size_t>& starts) : text_(text), starts_(starts) {}

    void run() {
        skipBlank();
        starts_.insert_or_assign(std::string(), at_);
        value("");
    }

private:
    bool more() const { return at_ < text_.size(); }

    void skipBlank() {
        while (more()) {
            if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                at_ = std::min(text_.find_first_of(kLineEnds, at_), text_.size());
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::string readString() {
        const std::size_t start = at_++;
        while (more() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        ++at_;
        const json decoded = json::parse(text_.substr(start, at_ - start), nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : std::string();
    }

    void value(const std::string& path) {
        if (!more()) return;
        const char first = text_[at_];
        if (first == '{' || first == '[') {
            ++at_;
            std::size_t lastItem = at_;
            for (std::size_t index = 0; more(); ++index) {
                skipBlank();
                if (more() && (text_[at_] == '}' || text_[at_] == ']')) break;
                const std::size_t start = at_;
                if (index > 0 && start == lastItem) break;  // no further: the text is not as the parser read it
                lastItem = start;
                std::string inner;
                if (first == '{') {
                    inner = member(path, readString());
                    skipBlank();
                    ++at_;  // ':'
                    skipBlank();
                } else {
                    inner = item(path, index);
                }
                starts_.insert_or_assign(inner, start);
                value(inner);
                skipBlank();
                if (more() && text_[at_] == ',') ++at_;
            }
            ++at_;
        } else if (first == '"') {
            readString();
        } else {
            while (more() && !std::strchr(",]} \t\r\n/", text_[at_])) ++at_;
        }
    }

    std::string_view text_;
    std::map<std::string, std::size_t>& starts_;
    std::size_t at_ = 0;
};

}  // namespace

std::string DataError::message() const {
    std::string text = file;
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
        text += ':';
        text += std::to_string(column);
    }
    if (!place.empty()) text += ": " + cut(place, kMostPlace);
    return text + ": " + problem;
}

std::string cut(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t end = most;
    // Not inside a character of several bytes: back to the byte that starts it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string echo(std::string_view text) {
    std::string quoted = "\"";
    quoted += text.size() <= kMostEchoed ? std::string(text) : cut(text, kMostEchoed);
    quoted += '"';
    if (text.size() > kMostEchoed) quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

std::string member(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

std::string item(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::optional<std::string> readDataFile(const std::string& path, std::string_view what, DataError& error) {
    // Read through stdio in large pieces: a start reads some forty of these files, and a file stream copied
    // through a string stream cost several times the reading. A folder opens but does not read.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::string text;
    if (file) {
        char piece[64 * 1024];
        std::size_t got = 0;
        do {
            got = std::fread(piece, 1, sizeof piece, file.get());
            text.append(piece, got);
            if (text.size() > kMostFileBytes) {
                error = {.file = path, .problem = tooLarge(what)};
                return std::nullopt;
            }
        } while (got == sizeof piece);
    }
    if (!file || std::ferror(file.get())) {
        error = {.file = path, .problem = "cannot read the " + std::string(what)};
        return std::nullopt;
    }
    return text;
}

JsonFile::JsonFile(std::string text, std::string file, json value)
    : text_(std::move(text)), file_(std::move(file)), value_(std::move(value)) {}

std::optional<JsonFile> JsonFile::parse(std::string text, std::string file, DataError& error) {
    if (text.size() > kMostFileBytes) {
        error = {.file = std::move(file), .problem = tooLarge("data file")};
        return std::nullopt;
    }
    // The parser would take a NUL byte for the end of the text and drop what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        const TextPlace place = placeOf(text, nul);
        error = {.file = std::move(file),
                 .line = place.line,
                 .column = place.column,
                 .problem = "not valid JSON: a NUL byte"};
        return std::nullopt;
    }
    json value;
    std::optional<std::string> twice;
    if (DocumentBuilder quick(text, value); scanJson(text, quick)) {
        twice = quick.keyGivenTwice();
    } else {
        // The quick reader takes only what it is sure of; nlohmann's parser has the last word, and the words
        // for what is wrong.
        value = json();
        DocumentBuilder builder(text, value);
        json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
        if (builder.failed()) {
            const TextPlace place = placeOf(text, builder.offset());
            error = {.file = std::move(file), .line = place.line, .column = place.column, .problem = builder.problem()};
            return std::nullopt;
        }
        twice = builder.keyGivenTwice();
    }
    JsonFile parsed(std::move(text), std::move(file), std::move(value));
    if (twice) {
        error = parsed.errorAt(*twice, "this key is given twice");
        return std::nullopt;
    }
    return parsed;
}

std::optional<JsonFile> JsonFile::read(const std::string& path, std::string_view what, DataError& error) {
    std::optional<std::string> text = readDataFile(path, what, error);
    if (!text) return std::nullopt;
    return parse(std::move(*text), path, error);
}

DataError JsonFile::errorAt(std::string keyPath, std::string problem) const {
    if (!starts_) {
        auto starts = std::make_shared<std::map<std::string, std::size_t>>();
        StartFinder(text_, *starts).run();
        starts_ = std::move(starts);
    }
    DataError error{.file = file_, .place = std::move(keyPath), .problem = std::move(problem)};
    if (const auto found = starts_->find(error.place); found != starts_->end()) {
        const TextPlace place = placeOf(text_, found->second);
        error.line = place.line;
        error.column = place.column;
    }
    return error;
}

}  // namespace toval
