#pragma once
// Label texts that scripts write every frame: formatted in place, so that a frame which writes the same
// words again (or words that fit the text's room) allocates nothing.

#include <iterator>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/ui/widgets.h"

namespace toval {

template <typename... Args>
void setText(Label& label, fmt::format_string<Args...> format, Args&&... args) {
    fmt::memory_buffer text;  // a label's line fits its inline room
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    const std::string_view shown(text.data(), text.size());
    if (label.text != shown) label.text.assign(shown);
}

}  // namespace toval
