// Any bytes, read by the game's JSON reader and by nlohmann's parser: both take the text to the same value,
// or both refuse it, or the game's reader does for a rule of its own (a key given twice, deep nesting); and
// every value it takes is found again by its key path.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/json_both_ways.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // nlohmann takes a NUL for the end of the text; the game's reader refuses it.
    if (text.find('\0') != std::string::npos) return 0;
    if (!toval::readBothWays(text).agree()) std::abort();
    return 0;
}
