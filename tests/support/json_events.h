#pragma once
// Writes down every call a JSON reader makes on its SAX handler, so that two readers can be held to the
// same calls for the same text.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/json_scan.h"

namespace toval {

class JsonEvents {
public:
    using json = nlohmann::json;

    bool null() { return add("null"); }
    bool boolean(bool value) { return add(value ? "true" : "false"); }
    bool number_integer(json::number_integer_t value) { return add("int " + std::to_string(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add("unsigned " + std::to_string(value)); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);  // -0.0 and 0.0 apart, every bit held to
        return add("float " + std::to_string(bits) + " " + text);
    }
    bool string(json::string_t& value) { return add("string " + value); }
    bool binary(json::binary_t&) { return add("binary"); }
    bool start_object(std::size_t) { return add("{"); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    bool key(json::string_t& name) { return add("key " + name); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

    std::vector<std::string> calls;
    bool failed = false;

private:
    bool add(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

struct JsonVerdicts {
    bool quickTook = false;
    bool nlohmannTook = false;
    bool sameCalls = false;
};

// Reads `text` with both readers, comments allowed, as the game does.
inline JsonVerdicts readBothWays(const std::string& text) {
    JsonEvents quick;
    JsonEvents full;
    JsonVerdicts verdicts;
    verdicts.quickTook = scanJson(text, quick);
    verdicts.nlohmannTook = nlohmann::json::sax_parse(text, &full, nlohmann::json::input_format_t::json,
                                                      /*strict=*/true, /*ignore_comments=*/true) &&
                            !full.failed;
    verdicts.sameCalls = quick.calls == full.calls;
    return verdicts;
}

}  // namespace toval
