#pragma once

#include "platform/audio/clip.h"
#include "platform/audio/clip_description.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toval {

// Each sound is kept synthesised for the whole run; the game's data folder holds 10.
inline constexpr std::size_t kMostSoundsInADataFolder = 64;

// The game's sounds: their descriptions read at start-up, their samples synthesised only for a run that plays
// them through a sound card (headless runs need only their lengths), then kept for the whole run.
class ClipLibrary {
public:
    // Loads every *.json file of `folder` (data/audio), in name order; a clip is named after its file's stem.
    // Returns the problems found, each naming its file; a file with problems adds no clip.
    std::vector<ClipError> loadFolder(const std::filesystem::path& folder);

    // Loads one description from its text; `file` names it in errors and its stem names the clip. A new clip
    // past kMostSoundsInADataFolder is refused.
    // Loading a name again replaces that clip: do it before any source plays the old one.
    std::vector<ClipError> loadText(const std::string& file, std::string_view text);

    // Gives every clip its samples; what is already synthesised is kept. Call it before a sound card mixes the
    // clips, never while one does.
    void synthesiseAll();

    // The clip called `name`, or null. The pointer stays valid while the library lives; the Mixer borrows it.
    const Clip* find(std::string_view name) const;

    std::vector<std::string> names() const;  // sorted
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, Clip, std::less<>> clips_;
    std::map<std::string, ClipDescription, std::less<>> descriptions_;  // of the clips not yet synthesised
};

}  // namespace toval
