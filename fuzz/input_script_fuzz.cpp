// An input script: whatever the lines hold, it parses or names the line at fault, and every event it
// parses is written back as a line that parses again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<toval::InputScript> script = toval::InputScript::parse(text, "fuzz.jsonl", error);
    if (!script) return 0;
    for (const toval::InputEvent& event : script->events) {
        const std::optional<toval::InputScript> again =
            toval::InputScript::parse(toval::InputScript::line(event), "again.jsonl", error);
        if (!again || again->events.size() != 1) std::abort();
    }
    return 0;
}
