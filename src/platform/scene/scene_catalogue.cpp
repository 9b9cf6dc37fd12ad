#include "platform/scene/scene_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace toval {

namespace fs = std::filesystem;

SceneCatalogue::SceneCatalogue(std::string dataFolder, const std::vector<std::string>& moreSceneFolders)
    : dataFolder_(std::move(dataFolder)) {
    addFolder(folder());
    for (const std::string& more : moreSceneFolders) addFolder(more);
    for (const auto& [name, path] : paths_) names_.push_back(name);
}

void SceneCatalogue::addFolder(const std::string& sceneFolder) {
    // Every run lists the folder as it starts: a name is cut from the path's text, not taken apart into the
    // path's parts twice over, and only a .json file is asked whether it is a regular file.
    constexpr std::string_view kExtension = ".json";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sceneFolder, ec)) {
        const std::string& path = entry.path().native();
        const std::string_view file = std::string_view(path).substr(path.rfind('/') + 1);
        if (file.size() > kExtension.size() && file.ends_with(kExtension) && entry.is_regular_file())
            paths_.emplace(file.substr(0, file.size() - kExtension.size()), path);
    }
}

bool SceneCatalogue::contains(std::string_view scene) const {
    // Needs names_ sorted, which it is because it is copied from the map's keys in order.
    return std::binary_search(names_.begin(), names_.end(), scene);
}

std::string SceneCatalogue::pathOf(std::string_view scene) const {
    auto it = paths_.find(scene);
    // An unknown scene still gets a path, so a failed read can name the expected file.
    return it == paths_.end() ? folder() + "/" + std::string(scene) + ".json" : it->second;
}

std::string SceneCatalogue::templatePath(std::string_view name) const {
    return dataFolder_ + "/templates/" + std::string(name) + ".json";
}

namespace {

// An installed game keeps its data in PREFIX/share/toval/data beside PREFIX/bin/toval; empty when the
// program's own path is unknown.
fs::path installedDataFolder() {
    std::error_code ec;
    const fs::path program = fs::canonical("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path().parent_path() / "share" / "toval" / "data";
}

}  // namespace

std::string SceneCatalogue::defaultDataFolder() {
    if (const char* data = std::getenv("TOVAL_DATA"); data && *data) return data;
    if (const fs::path installed = installedDataFolder(); !installed.empty()) {
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return std::string(TOVAL_SOURCE_DIR) + "/data";
}

}  // namespace toval
