// Any bytes, read by the quick JSON reader and by nlohmann's parser: the quick one gives up, or it makes the
// very calls nlohmann makes, on a text nlohmann takes too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/json_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // nlohmann takes a NUL for the end of the text; the game refuses such text before either reader sees it.
    if (text.find('\0') != std::string::npos) return 0;
    const toval::JsonVerdicts verdicts = toval::readBothWays(text);
    if (verdicts.quickTook && !(verdicts.nlohmannTook && verdicts.sameCalls)) std::abort();
    return 0;
}
