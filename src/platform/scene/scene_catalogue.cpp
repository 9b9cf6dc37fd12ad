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
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sceneFolder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths_.emplace(entry.path().stem().string(), entry.path().string());
    }
}

bool SceneCatalogue::contains(std::string_view scene) const {
    return std::binary_search(names_.begin(), names_.end(), scene);
}

std::string SceneCatalogue::pathOf(std::string_view scene) const {
    auto it = paths_.find(scene);
    return it == paths_.end() ? folder() + "/" + std::string(scene) + ".json" : it->second;
}

std::string SceneCatalogue::templatePath(std::string_view name) const {
    return dataFolder_ + "/templates/" + std::string(name) + ".json";
}

namespace {

std::string& installedDataFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

void SceneCatalogue::setInstalledDataFolder(std::string folder) {
    installedDataFolder() = std::move(folder);
}

std::string SceneCatalogue::defaultDataFolder() {
    if (const char* data = std::getenv("TOVAL_DATA"); data && *data) return data;
    if (std::error_code ec; !installedDataFolder().empty() && fs::is_directory(installedDataFolder(), ec))
        return installedDataFolder();
    return std::string(TOVAL_SOURCE_DIR) + "/data";
}

}  // namespace toval
