/*
 * Turns sound description files into named clips in two stages. Loading gives a clip its name,
 * loop flag and length and puts its description aside under the same name; synthesis later fills
 * in the samples and drops the descriptions. A run that stops after loading can still ask for
 * lengths and positions.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/clip_synth.h"
#include "platform/data/json_file.h"

#include <algorithm>

namespace toval {

std::vector<ClipError> ClipLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // A failure midway through the listing ends up here too, so a partly listed folder loads
    // nothing.
    if (ec) return {{.file = folder.string(), .problem = "cannot read the folder: " + ec.message()}};

    // Directory order is unspecified; sorting fixes the order of the errors and which files fall
    // past the limit.
    std::sort(files.begin(), files.end());
    std::vector<ClipError> errors;
    for (const std::filesystem::path& path : files) {
        DataError error;
        const std::optional<std::string> text = readDataFile(path.string(), "file", error);
        if (!text) {
            errors.push_back(error);
            continue;
        }
        std::vector<ClipError> fileErrors = loadText(path.string(), *text);
        errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
    }
    return errors;
}

std::vector<ClipError> ClipLibrary::loadText(const std::string& file, std::string_view text) {
    std::vector<ClipError> errors;
    const std::string name = std::filesystem::path(file).stem().string();
    // The limit counts names: with 64 clips held, a new name is refused but a held one may still
    // be replaced.
    if (clips_.size() >= kMostSoundsInADataFolder && !clips_.contains(name)) {
        errors.push_back({.file = file,
                          .problem = "more than " + std::to_string(kMostSoundsInADataFolder) +
                                     " sounds, the most a data folder holds: this one is not read"});
        return errors;
    }
    // Without a description both maps stay as they were, so an earlier clip of this name survives.
    if (const std::optional<ClipDescription> description = parseClipDescription(file, text, errors)) {
        clips_.insert_or_assign(name,
                                Clip{.name = name, .loop = description->loop, .frames = clipFrames(*description)});
        descriptions_.insert_or_assign(name, *description);
    }
    return errors;
}

void ClipLibrary::synthesiseAll() {
    // loadText writes both maps together, so at() finds its clip. Assigning just the samples keeps
    // the Clip at its address, and pointers from find stay good.
    for (auto& [name, description] : descriptions_) clips_.at(name).samples = synthesiseClip(name, description).samples;
    descriptions_.clear();
}

const Clip* ClipLibrary::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> result;
    for (const auto& [name, clip] : clips_) result.push_back(name);
    return result;
}

}  // namespace toval
