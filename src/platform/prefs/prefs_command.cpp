#include "platform/prefs/prefs_command.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

constexpr const char* kUsage = "usage: toval prefs list|get KEY|set KEY VALUE|delete-all [--prefs PATH]\n";

std::optional<std::int32_t> parseInt(const std::string& text) {
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return number;
}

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
        if (!store.lastError().empty()) return failed(store, err);
        for (const PrefEntry& entry : entries) {
            out << escaped(entry.key) << '\t' << (std::holds_alternative<std::int32_t>(entry.value) ? "int" : "string")
                << '\t' << escaped(valueText(entry.value)) << '\n';
        }
        return 0;
    }
    if (verb == "get") {
        const std::optional<PrefValue> value = store.find(args[1]);
        if (!store.lastError().empty()) return failed(store, err);
        if (!value) {
            err << args[1] << " is not set\n";
            return 1;
        }
        out << valueText(*value) << '\n';
        return 0;
    }
    if (verb == "set") {
        const std::optional<std::int32_t> number = parseInt(args[2]);
        const bool written = number ? store.setInt(args[1], *number) : store.setString(args[1], args[2]);
        return written ? 0 : failed(store, err);
    }
    return store.deleteAll() ? 0 : failed(store, err);
}

}  // namespace toval
