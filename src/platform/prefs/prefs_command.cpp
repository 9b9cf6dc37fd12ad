/*
 * Runs one preference command against a store and turns the outcome into text and an exit code.
 * The arguments are counted before the store is opened, and the store is opened under Refuse, so a
 * damaged file is reported rather than moved. Reads carry no success flag, so lastError() is
 * looked at right after list() or find() and before their result is used. Writes return a bool,
 * and a set must first pass a check of its value that may itself read the key.
 */
#include "platform/prefs/prefs_command.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

constexpr const char* kUsage = "usage: toval prefs list|get KEY|set KEY VALUE|delete-all [--prefs PATH]\n";

// Takes the text only when from_chars stops at its very end: "-12" gives -12 and "007" gives 7,
// while "12a" stops at the 'a' and "2147483648" is out of range, so both give nullopt. A leading
// '+' or space is refused too.
std::optional<std::int32_t> parseInt(const std::string& text) {
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Text a reader takes for a number: a sign, digits with a point or an exponent ("+5", "1e3", "2147483648").
bool readsAsANumber(const std::string& text) {
    size_t i = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    const size_t start = i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    // "abc" and a lone "-" stop where they started, and "." has no digit at all: these count as
    // text.
    if (i == start || text.find_first_of("0123456789") == std::string::npos) return false;
    // For "1e3" the scan stops at 1, steps over the 'e' and ends at 3, the full length. "1e" has
    // no digit after the 'e' and stays text.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t digits = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == digits) return false;
    }
    return i == text.size();
}

// Why `value` does not fit `key`: a number an int key cannot hold, or text for a key that holds an int; ""
// when it fits.
std::string whyItDoesNotFit(const PrefStore& store, const std::string& key, const std::string& value) {
    // A plain integer fits whatever the key holds, since a write replaces the type as well.
    if (parseInt(value)) return "";
    // Tested before the store is read, so "1.5" is refused even for a new key or one holding a
    // string.
    if (readsAsANumber(value)) {
        return fmt::format(
            "{}: {} is not a whole number from -2147483648 to 2147483647 written plainly (no '+', "
            "point or exponent), as an int key holds",
            key, value);
    }
    const std::optional<PrefValue> stored = store.find(key);
    if (stored && std::holds_alternative<std::int32_t>(*stored)) {
        return fmt::format("{}: {} is not a whole number, and the key holds one ({})", key, value,
                           std::get<std::int32_t>(*stored));
    }
    return "";
}

// The backslash is doubled as well, so a backslash followed by a 't' in the data cannot be
// mistaken for an escaped tab.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string valueText(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

// The counts include the verb and are exact: runPrefsCommand indexes args[1] and args[2] without
// looking again.
bool argumentsFit(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& verb = args[0];
    if (verb == "list" || verb == "delete-all") return args.size() == 1;
    if (verb == "get") return args.size() == 2;
    if (verb == "set") return args.size() == 3;
    return false;
}

// A failed store call: its error on err, exit 1.
int failed(const PrefStore& store, std::ostream& err) {
    err << store.lastError() << '\n';
    return 1;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& path, std::ostream& out,
                    std::ostream& err) {
    if (!argumentsFit(args)) {
        err << kUsage;
        return 2;
    }
    const PrefOpenResult opened = PrefStore::open(path, DamagedPolicy::Refuse);
    if (!opened.store) {
        err << opened.message << '\n';
        return 1;
    }
    // A note on a store that did open (a log copied aside) is for the player too.
    if (!opened.message.empty()) err << opened.message << '\n';
    PrefStore& store = *opened.store;
    const std::string& verb = args[0];

    if (verb == "list") {
        const std::vector<PrefEntry> entries = store.list();
        // An empty list can mean an empty store or a failed read; only lastError() tells them
        // apart.
        if (!store.lastError().empty()) return failed(store, err);
        for (const PrefEntry& entry : entries) {
            out << escaped(entry.key) << '\t' << (std::holds_alternative<std::int32_t>(entry.value) ? "int" : "string")
                << '\t' << escaped(valueText(entry.value)) << '\n';
        }
        return 0;
    }
    if (verb == "get") {
        const std::optional<PrefValue> value = store.find(args[1]);
        // Must come before the test of `value`, or a failed read could be reported as a key that
        // is not set.
        if (!store.lastError().empty()) return failed(store, err);
        if (!value) {
            err << args[1] << " is not set\n";
            return 1;
        }
        // Written raw, unlike in list: a value with a newline takes several lines.
        out << valueText(*value) << '\n';
        return 0;
    }
    if (verb == "set") {
        if (const std::string why = whyItDoesNotFit(store, args[1], args[2]); !why.empty()) {
            err << "toval prefs set: " << why << '\n';
            return 2;
        }
        const std::optional<std::int32_t> number = parseInt(args[2]);
        const bool written = number ? store.setInt(args[1], *number) : store.setString(args[1], args[2]);
        return written ? 0 : failed(store, err);
    }
    // Only delete-all gets here, because argumentsFit lets no other verb through. A new verb must
    // return above this line, or it would empty the store.
    return store.deleteAll() ? 0 : failed(store, err);
}

}  // namespace toval
