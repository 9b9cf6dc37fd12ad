#pragma once
// Label texts that scripts write every frame: formatted in place, so that a frame which writes the same
// words again (or words that fit the text's room) allocates nothing.

#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "platform/ui/widgets.h"

namespace toval {

inline void setText(Label& label, std::string_view text) {
    if (label.text != text) label.text.assign(text);
}

// `format` is a FMT_COMPILE("...") string: it is read once, when the game is built, not every frame.
template <typename Format, typename... Args>
requires(!std::is_convertible_v<const Format&, std::string_view>) void setText(Label& label, const Format& format,
                                                                               Args&&... args) {
    fmt::memory_buffer text;  // a label's line fits its inline room
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    setText(label, std::string_view(text.data(), text.size()));
}

}  // namespace toval
