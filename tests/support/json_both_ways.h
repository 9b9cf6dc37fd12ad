#pragma once
// Reads a text with the game's reader and with nlohmann's parser, comments allowed as the game has them, so
// that the two can be held to the same verdict and the same value.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"

namespace toval {

// The same value of the same kinds: an unsigned 1 is neither an integer 1 nor 1.0, and -0.0 is not 0.0.
inline bool sameJson(const nlohmann::json& a, const nlohmann::json& b) {
    using value_t = nlohmann::json::value_t;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.type() == value_t::number_float) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameJson(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Every value is found by its key path at a character that starts a value or a key. (A key path may name
// more than one value, through keys with dots in them; the character tells nothing of which.)
inline bool everyValueFound(const nlohmann::json& value, const std::string& path, const JsonReading& reading,
                            std::string_view text) {
    const std::optional<std::size_t> start = reading.starts.find(path, text);
    if (!start || *start >= text.size() || !std::strchr("{[\"-0123456789tfn", text[*start])) return false;
    std::size_t index = 0;
    for (auto it = value.begin(); value.is_structured() && it != value.end(); ++it, ++index) {
        const std::string inner = value.is_object() ? member(path, it.key()) : item(path, index);
        if (!everyValueFound(*it, inner, reading, text)) return false;
    }
    return true;
}

struct JsonVerdicts {
    bool oursTook = false;
    bool byOwnRule = false;  // ours refused it for a rule of the game's, JSON allowing it
    bool nlohmannTook = false;
    bool sameValue = false;
    bool allFound = false;  // ours took it and finds every value it holds

    // Both took it to the same value, both refused it, or ours did for a rule of its own.
    bool agree() const { return oursTook ? nlohmannTook && sameValue && allFound : !nlohmannTook || byOwnRule; }
};

inline JsonVerdicts readBothWays(const std::string& text) {
    const JsonReading ours = readJson(text);
    const nlohmann::json theirs =
        nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    JsonVerdicts verdicts;
    verdicts.oursTook = !ours.problem;
    verdicts.byOwnRule = ours.problem && ours.problem->validJson;
    verdicts.nlohmannTook = !theirs.is_discarded();
    verdicts.sameValue = verdicts.oursTook && verdicts.nlohmannTook && sameJson(ours.value, theirs);
    verdicts.allFound = verdicts.oursTook && everyValueFound(ours.value, "", ours, text);
    return verdicts;
}

}  // namespace toval
