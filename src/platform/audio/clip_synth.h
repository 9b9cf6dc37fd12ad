#pragma once

#include "platform/audio/clip.h"
#include "platform/audio/clip_description.h"

#include <string>

namespace toval {

// Renders a description into a clip of description.length seconds named `name`. The same description always
// gives the same samples (noise comes from the description's seed).
Clip synthesiseClip(std::string name, const ClipDescription& description);
// How many samples synthesiseClip gives for `description`, without synthesising it.
std::size_t clipFrames(const ClipDescription& description);

}  // namespace toval
