#pragma once
// The scenes the game can load: one file per scene in <data>/scenes, named after the scene, and the
// templates (object templates) in <data>/templates.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toval {

class SceneCatalogue {
public:
    // Reads the list of scenes under `dataFolder`, and of any further scene folders (tests keep scenes of
    // their own beside the game's; the game's come first). A missing folder adds nothing.
    explicit SceneCatalogue(std::string dataFolder, const std::vector<std::string>& moreSceneFolders = {});

    bool contains(std::string_view scene) const;
    const std::vector<std::string>& names() const { return names_; }
    std::string pathOf(std::string_view scene) const;
    std::string templatePath(std::string_view name) const;
    const std::string& dataFolder() const { return dataFolder_; }
    std::string folder() const { return dataFolder_ + "/scenes"; }

    // The data folder the game ships with: $TOVAL_DATA, else ../share/toval/data from the program's own
    // folder when it exists (an installed game), else the build's own data folder.
    static std::string defaultDataFolder();

private:
    void addFolder(const std::string& folder);

    std::string dataFolder_;
    std::vector<std::string> names_;  // sorted
    std::map<std::string, std::string, std::less<>> paths_;
};

}  // namespace toval
