/*
 * Reads data files into JSON values and turns whatever goes wrong into a DataError with its place.
 * A file passes through readDataFile, then parse, which hands the text to readJson and keeps text,
 * value and starting offsets together in a JsonFile. Keeping the text lets errorAt work out a line
 * and column later, when a caller finds a value unfit. Failures fill the caller's error and return
 * nothing.
 */
#include "platform/data/json_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace toval {

namespace {

struct TextPlace {
    int line = 1;
    int column = 1;
};

TextPlace placeOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    // Without a newline rfind gives npos, and adding 1 wraps it to 0.
    const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
    return {static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1,
            static_cast<int>(offset - lineStart) + 1};
}

std::string tooLarge(std::string_view what) {
    return "larger than " + std::to_string(kMostFileBytes / (1024 * 1024)) + " MiB, the most a " + std::string(what) +
           " may be";
}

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
    // text[end] is in range, since the text is longer than `most`. The dots come on top, so the
    // result may have up to `most` + 3 bytes.
    std::size_t end = most;
    // Not inside a character of several bytes: back to the byte that starts it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string echo(std::string_view text) {
    std::string quoted = "\"";
    quoted += text.size() <= kMostEchoed ? std::string(text) : cut(text, kMostEchoed);
    quoted += '"';
    // The full size follows only a cut value: 70 bytes show as at most 60, the dots and "(70
    // bytes)".
    if (text.size() > kMostEchoed) quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

std::string member(std::string_view path, std::string_view key) {
    // A member of the top-level object has no dot before it.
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
            // Checked after each piece, so an oversized file is given up at most one piece past
            // the limit.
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

JsonFile::JsonFile(std::string text, std::string file, JsonReading reading)
    : text_(std::move(text)),
      file_(std::move(file)),
      value_(std::move(reading.value)),
      starts_(std::move(reading.starts)) {}

std::optional<JsonFile> JsonFile::parse(std::string text, std::string file, DataError& error) {
    if (text.size() > kMostFileBytes) {
        error = {.file = std::move(file), .problem = tooLarge("data file")};
        return std::nullopt;
    }
    JsonReading reading = readJson(text);
    // The text is still in place here, as placeOf counts its lines; it is moved only on success.
    if (reading.problem) {
        const TextPlace place = placeOf(text, reading.problem->offset);
        error = {.file = std::move(file),
                 .line = place.line,
                 .column = place.column,
                 .place = std::move(reading.problem->place),
                 .problem = std::move(reading.problem->words)};
        return std::nullopt;
    }
    // Moving the text is fine for the starts: they hold offsets into it, not pointers.
    return JsonFile(std::move(text), std::move(file), std::move(reading));
}

std::optional<JsonFile> JsonFile::read(const std::string& path, std::string_view what, DataError& error) {
    std::optional<std::string> text = readDataFile(path, what, error);
    if (!text) return std::nullopt;
    return parse(std::move(*text), path, error);
}

DataError JsonFile::errorAt(std::string keyPath, std::string problem) const {
    DataError error{.file = file_, .place = std::move(keyPath), .problem = std::move(problem)};
    // Looks up error.place because keyPath has been moved into it. A path not found leaves line
    // and column at 0, and the message goes without them.
    if (const std::optional<std::size_t> start = starts_.find(error.place, text_)) {
        const TextPlace place = placeOf(text_, *start);
        error.line = place.line;
        error.column = place.column;
    }
    return error;
}

}  // namespace toval
