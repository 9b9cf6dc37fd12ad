/*
 * Maps stored mode values to letters and keys, and converts between level names and numbers. Both
 * name parsers rely on wholeNumber for strictness, so malformed names come back as nullopt.
 */
#include "navigation/keys/keys.h"

#include <charconv>

#include <fmt/format.h>

namespace toval::levels {

std::optional<char> modeLetter(int modeValue) {
    switch (modeValue) {
        case keys::kModeTarget:
            return 'T';
        case keys::kModeRescue:
            return 'L';
        case keys::kModeArcade:
            return 'A';
        default:
            return std::nullopt;
    }
}

std::optional<const char*> selectedLevelKey(int modeValue) {
    switch (modeValue) {
        case keys::kModeTarget:
            return keys::kTargetLevel;
        case keys::kModeRescue:
            return keys::kRescueLevel;
        case keys::kModeArcade:
            return keys::kArcadeLevel;
        default:
            return std::nullopt;
    }
}

std::string levelName(char letter, int number) {
    return fmt::format("{}{}", letter, number);
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "5x" parses as 5 with `end` short
    // of the text's end; comparing the two rejects it. A leading minus is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> numberedNeighbour(std::string_view name, int step) {
    const std::optional<int> number = wholeNumber(name);
    if (!number) return std::nullopt;
    // Widened first, because adding a step to the largest int would overflow.
    const long long neighbour = static_cast<long long>(*number) + step;
    if (neighbour < 1) return std::nullopt;
    return std::to_string(neighbour);
}

std::optional<int> levelNumber(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // The first character is dropped unchecked, so "12" gives 2.
    return wholeNumber(name.substr(1));
}

}  // namespace toval::levels
