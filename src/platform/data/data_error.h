#pragma once
// One problem in a data file, in the one shape every data file's errors take:
//
//   FILE:LINE:COLUMN: PLACE: PROBLEM
//
// LINE:COLUMN is left out where the text is not known, PLACE where the problem is the file's as a whole.
// A key path names a value as "states[0].keys.position" (members by dots, list items by index).
// Whatever a file holds, a message stays readable: a value it repeats is cut (see echo) and so is a place
// longer than kMostPlace.

#include <cstddef>
#include <string>
#include <string_view>

namespace toval {

struct DataError {
    std::string file;
    int line = 0;  // 1 for the first; 0 where the text is not known
    int column = 0;
    std::string place;  // a key path, an object ("object \"UI/Bar\""), or "" for the whole file
    std::string problem;

    std::string message() const;
};

// The most characters of a file's value an error repeats, and of a place.
inline constexpr std::size_t kMostEchoed = 60;
inline constexpr std::size_t kMostPlace = 200;

// `text` in double quotes, cut to kMostEchoed characters with its length told:
// "objectsobjectsobjects..." (50000000 characters).
std::string echo(std::string_view text);
// `text` cut to `most` characters with "..." after, at a character boundary; as it is when it is not longer.
std::string cut(std::string_view text, std::size_t most);

// Key paths: member("states[0]", "name") is "states[0].name", item("states", 0) is "states[0]".
std::string member(std::string_view path, std::string_view key);
std::string item(std::string_view path, std::size_t index);

}  // namespace toval
