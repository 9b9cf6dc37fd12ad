#include <filesystem>
#include <system_error>

#include "app/game.h"
#include "platform/scene/scene_catalogue.h"

namespace {

// An installed game keeps its data in PREFIX/share/toval/data beside PREFIX/bin/toval.
std::string installedDataFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {};
    return (program.parent_path().parent_path() / "share" / "toval" / "data").string();
}

}  // namespace

int main(int argc, char** argv) {
    toval::SceneCatalogue::setInstalledDataFolder(installedDataFolder());
    return toval::runCommandLine(argc, argv, toval::gameDefinition());
}
