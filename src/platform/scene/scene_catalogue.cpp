#include "platform/scene/scene_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace toval {

namespace fs = std::filesystem;

SceneCatalogue::SceneCatalogue(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names_.push_back(entry.path().stem().string());
    }
    std::sort(names_.begin(), names_.end());
}

bool SceneCatalogue::contains(std::string_view scene) const {
    return std::binary_search(names_.begin(), names_.end(), scene);
}

std::string SceneCatalogue::pathOf(std::string_view scene) const { return folder() + "/" + std::string(scene) + ".json"; }

std::string SceneCatalogue::prefabPath(std::string_view prefab) const {
    return dataFolder_ + "/prefabs/" + std::string(prefab) + ".json";
}

std::string SceneCatalogue::defaultDataFolder() {
    if (const char* data = std::getenv("TOVAL_DATA"); data && *data) return data;
    return std::string(TOVAL_SOURCE_DIR) + "/data";
}

bool SceneCatalogue::readFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace toval
