/*
 * Reads settings files into one flat map from dotted key to value, then checks and stores each
 * value through the kLeaves table. readFile() parses a file and flatten() walks its nested
 * objects; a second file's entries replace the first's under the same key, so only the value that
 * remains is checked. Settings::load() reports in two rounds: unreadable files and unknown keys
 * first, then missing or malformed values.
 */
#include "platform/settings/settings.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "platform/data/json_file.h"

namespace toval {

namespace {

using json = nlohmann::json;

// A value as a file gives it, and the file it came from (errors name it and the value's line).
struct Given {
    json value;
    // Points into the deque that load() holds, so an entry is usable only as long as that deque
    // lives.
    const JsonFile* file;
};
using Values = std::map<std::string, Given>;

// One setting: its full dotted key and the function that checks and stores it. The table of these
// also decides which keys and groups a file may use.
struct Leaf {
    const char* key;
    // Checks the value and stores it; returns the problem, or "".
    std::string (*read)(const json& value, Settings& settings);
};

// These tests compare plain ASCII ranges, so the locale has no influence and a negative char is
// simply refused.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True for empty text, so callers test the length or emptiness themselves.
bool allOf(std::string_view text, bool (*accept)(char)) {
    return std::all_of(text.begin(), text.end(), accept);
}

// Keeps empty parts: "a..b" gives "a", "" and "b", and empty text gives one empty part. The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string adMobIdProblem(const std::string& id) {
    const std::string_view prefix = "ca-app-pub-";
    // The 38 characters are 11 of prefix, 16 digits, a slash and 10 digits, so the slash sits at
    // index 27 and the last digits start at 28. The size test comes first and keeps the later
    // indexes in range.
    const bool ok = id.size() == 38 && id.starts_with(prefix) && allOf(std::string_view(id).substr(11, 16), isDigit) &&
                    id[27] == '/' && allOf(std::string_view(id).substr(28), isDigit);
    return ok ? "" : "expected ca-app-pub-<16 digits>/<10 digits>, got " + echo(id);
}

// Accepts both upper and lower case digits.
std::string maxUnitProblem(const std::string& id) {
    return id.size() == 16 && allOf(id, isHex) ? "" : "expected 16 hexadecimal digits, got " + echo(id);
}

// The key itself never goes into a message.
std::string sdkKeyProblem(const std::string& key) {
    constexpr const char* kForm = "expected 86 characters of letters, digits, '_' and '-'";
    const auto bad = std::find_if(key.begin(), key.end(),
                                  [](char c) { return !isLetter(c) && !isDigit(c) && c != '_' && c != '-'; });
    // A wrong character is reported before a wrong length, by its position counted from 1: "ab!"
    // gives position 3.
    if (bad != key.end())
        return std::string(kForm) + ", got a character outside them at position " +
               std::to_string(bad - key.begin() + 1);
    if (key.size() != 86) return std::string(kForm) + ", got " + std::to_string(key.size()) + " characters";
    return "";
}

// Takes a bare host name: a scheme, port or path is refused because ':' and '/' are not among the
// accepted characters.
std::string hostProblem(const std::string& host) {
    const std::string form = "expected a host name such as play.google.com";
    if (host.empty()) return form + ", got nothing";
    const auto bad = std::find_if(host.begin(), host.end(),
                                  [](char c) { return !isLetter(c) && !isDigit(c) && c != '-' && c != '.'; });
    if (bad != host.end())
        return form + " (letters, digits, '-' and dots only), got " + echo(host) + " with " +
               echo(std::string(1, *bad));
    const std::vector<std::string_view> parts = splitDots(host);
    if (parts.size() < 2) return form + " (at least two dot-separated parts), got " + echo(host);
    for (std::string_view part : parts) {
        if (part.empty()) return form + " (no empty part between dots), got " + echo(host);
        // front() and back() need a part that is not empty, which the line above ensures.
        if (part.front() == '-' || part.back() == '-' || part.size() > 63)
            return form + " (each part 1 to 63 characters, not starting or ending with '-'), got " + echo(host);
    }
    return host.size() <= 253 ? "" : form + " of at most 253 characters";
}

// Each part must start with a letter, so "com.2d" is refused. Empty text splits into a single part
// and fails the count.
std::string packageProblem(const std::string& package) {
    const std::string form = "expected an application id such as com.toval.archery";
    const std::vector<std::string_view> parts = splitDots(package);
    if (parts.size() < 2) return form + " (at least two dot-separated parts), got " + echo(package);
    for (std::string_view part : parts) {
        const bool ok = !part.empty() && isLetter(part.front()) &&
                        allOf(part, [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
        if (!ok) return form + " (each part a letter followed by letters, digits or '_'), got " + echo(package);
    }
    return "";
}

// Of the accepted characters only the blank cannot stand in a URL as it is; developerPageUrl()
// replaces it. The test for an empty name must stay ahead of front() and back().
std::string developerProblem(const std::string& name) {
    const std::string form = "expected the developer's name of letters, digits, blanks, '.', '_' and '-'";
    const bool ok =
        !name.empty() && name.size() <= 100 && name.front() != ' ' && name.back() != ' ' &&
        allOf(name, [](char c) { return isLetter(c) || isDigit(c) || c == ' ' || c == '.' || c == '_' || c == '-'; });
    return ok ? "" : form + " (not starting or ending with a blank, at most 100), got " + echo(name);
}

// Stores the text before checking it, so `out` holds the bad value when a problem is returned.
// load() then discards the whole Settings.
std::string readText(const json& value, std::string& out, std::string (*problem)(const std::string&)) {
    if (!value.is_string()) return "expected text";
    out = value.get<std::string>();
    return problem(out);
}

std::string readFill(const json& value, AdFill& out) {
    // A value that is not text becomes an empty name, which matches none of the three and ends in
    // the same error.
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name == "always")
        out = AdFill::Always;
    else if (name == "never")
        out = AdFill::Never;
    else if (name == "failFirst")
        out = AdFill::FailFirst;
    else
        return "expected \"always\", \"never\" or \"failFirst\"";
    return "";
}

std::string readCount(const json& value, int& out) {
    constexpr long long kMost = 1000000;
    // A value written as 2.0 is refused, because the parser keeps it as a floating-point number.
    // An integer too large for long long wraps to a negative one and fails the lower bound. The
    // range is checked before the value is narrowed to int.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > kMost)
        return "expected a whole number of loads from 0 to " + std::to_string(kMost);
    out = int(value.get<long long>());
    return "";
}

std::string readDelay(const json& value, float& out) {
    constexpr double kMost = 60.0;
    // Whole numbers are accepted as well as fractions, and both 0 and 60 are allowed.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0 ||
        value.get<double>() > kMost)
        return "expected seconds from 0 to 60";
    out = value.get<float>();
    return "";
}

// The order of the rows is the order in which load() lists missing or malformed values. Each row
// makes its key required: some file must give it. A key must not also be the group of another,
// since flatten() tests for a leaf first and would never descend into it.
const Leaf kLeaves[] = {
    {"ads.admob.interstitialId",
     [](const json& v, Settings& s) { return readText(v, s.admob.interstitialId, adMobIdProblem); }},
    {"ads.admob.simulation.fill", [](const json& v, Settings& s) { return readFill(v, s.admob.simulation.fill); }},
    {"ads.admob.simulation.count", [](const json& v, Settings& s) { return readCount(v, s.admob.simulation.count); }},
    {"ads.admob.simulation.loadDelay",
     [](const json& v, Settings& s) { return readDelay(v, s.admob.simulation.loadDelaySeconds); }},
    {"ads.max.sdkKey", [](const json& v, Settings& s) { return readText(v, s.max.sdkKey, sdkKeyProblem); }},
    {"ads.max.interstitialId",
     [](const json& v, Settings& s) { return readText(v, s.max.interstitialId, maxUnitProblem); }},
    {"ads.max.simulation.fill", [](const json& v, Settings& s) { return readFill(v, s.max.simulation.fill); }},
    {"ads.max.simulation.count", [](const json& v, Settings& s) { return readCount(v, s.max.simulation.count); }},
    {"ads.max.simulation.loadDelay",
     [](const json& v, Settings& s) { return readDelay(v, s.max.simulation.loadDelaySeconds); }},
    {"store.host", [](const json& v, Settings& s) { return readText(v, s.store.host, hostProblem); }},
    {"store.package", [](const json& v, Settings& s) { return readText(v, s.store.package, packageProblem); }},
    {"store.developer", [](const json& v, Settings& s) { return readText(v, s.store.developer, developerProblem); }},
};

bool isLeaf(const std::string& key) {
    return std::any_of(std::begin(kLeaves), std::end(kLeaves), [&](const Leaf& leaf) { return key == leaf.key; });
}

// "ads" and "ads.admob" hold further keys.
bool isGroup(const std::string& key) {
    // The added dot makes whole key parts match: "ads.ad" is no group, although
    // "ads.admob.interstitialId" starts with those letters.
    return std::any_of(std::begin(kLeaves), std::end(kLeaves),
                       [&](const Leaf& leaf) { return std::string_view(leaf.key).starts_with(key + "."); });
}

// Walks the nested objects and stores the leaves under their full keys: host inside store becomes
// "store.host". It descends only into groups that the table knows, so the depth of the recursion
// is bounded by the table and not by the file.
void flatten(const json& object, const std::string& prefix, const JsonFile& file, Values& values,
             std::vector<std::string>& problems) {
    for (const auto& [name, value] : object.items()) {
        const std::string key = member(prefix, name);
        // A name that itself contains a dot is unknown, so "store.host" written as one key cannot
        // stand for host inside store.
        if (name.find('.') == std::string::npos && isLeaf(key)) {
            // Replaces the entry of an earlier file together with its file pointer, so a later
            // error names the file whose value is used. A null is stored like other values and
            // fails its check; it does not bring the default back.
            values[key] = {value, &file};
        } else if (name.find('.') == std::string::npos && isGroup(key)) {
            if (value.is_object())
                flatten(value, key, file, values, problems);
            else
                problems.push_back(file.errorAt(key, "expected an object of settings").message());
        } else {
            problems.push_back(file.errorAt(key, "unknown key").message());
        }
    }
}

// Reads one file into `values`; the files are kept so that later errors can name their lines.
bool readFile(const std::string& path, std::deque<JsonFile>& files, Values& values,
              std::vector<std::string>& problems) {
    DataError error;
    std::optional<JsonFile> file = JsonFile::read(path, "settings file", error);
    if (file && !file->value().is_object()) error = file->errorAt("", "a settings file holds one JSON object");
    // Without a file, `error` is what JsonFile::read() reported; a file that holds an array or a
    // plain value gets the message set above.
    if (!file || !file->value().is_object()) {
        problems.push_back(error.message());
        return false;
    }
    // The file must reach its final place before flatten() takes its address. A deque leaves its
    // elements where they are when it grows at the end; a vector could move them and leave
    // Given::file dangling.
    files.push_back(std::move(*file));
    flatten(files.back().value(), "", files.back(), values, problems);
    // Also true when flatten() found problems, so load() goes on to the override and reports the
    // unknown keys of both files together.
    return true;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

}  // namespace

bool AdSimulation::fills(int loadNumber) const {
    switch (fill) {
        case AdFill::Always:
            return true;
        case AdFill::Never:
            return false;
        case AdFill::FailFirst:
            // Loads count from 1: with a count of 2, loads 1 and 2 fail and load 3 fills. With a
            // count of 0 the first load already fills.
            return loadNumber > count;
    }
    return false;
}

std::string Settings::defaultsPath(const std::string& dataFolder) {
    return dataFolder + "/" + kFileName;
}

std::optional<Settings> Settings::load(const std::string& path, std::string& error) {
    return load(path, "", error);
}

std::optional<Settings> Settings::load(const std::string& defaultsPath, const std::string& overridePath,
                                       std::string& error) {
    // Has to live until the last errorAt() below, because the entries of `values` point into it.
    std::deque<JsonFile> files;
    Values values;
    std::vector<std::string> problems;
    // The override is read only when the defaults could be parsed.
    if (readFile(defaultsPath, files, values, problems) && !overridePath.empty())
        readFile(overridePath, files, values, problems);
    // Stops before the values are checked; otherwise a key misspelt in the defaults would be
    // reported twice, as unknown and as missing.
    if (!problems.empty()) {
        error = joinLines(problems);
        return std::nullopt;
    }
    Settings settings;
    for (const Leaf& leaf : kLeaves) {
        const auto given = values.find(leaf.key);
        // A missing key has no line to point at, so the message names the defaults file. A key
        // that only the override gives is accepted.
        if (given == values.end()) {
            problems.push_back(DataError{.file = defaultsPath, .place = leaf.key, .problem = "missing"}.message());
            continue;
        }
        // Goes on after a bad value, so one run lists them all.
        if (std::string problem = leaf.read(given->second.value, settings); !problem.empty())
            problems.push_back(given->second.file->errorAt(leaf.key, problem).message());
    }
    if (!problems.empty()) {
        error = joinLines(problems);
        return std::nullopt;
    }
    return settings;
}

// Host and package go in unescaped: the characters that hostProblem() and packageProblem() accept
// need no escaping.
std::string Settings::gamePageUrl() const {
    return "https://" + store.host + "/store/apps/details?id=" + store.package;
}

// "My Studio" becomes "My+Studio" in the query.
std::string Settings::developerPageUrl() const {
    std::string name = store.developer;
    std::replace(name.begin(), name.end(), ' ', '+');
    return "https://" + store.host + "/store/apps/developer?id=" + name;
}

}  // namespace toval
