#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/scene_catalogue.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

namespace fs = std::filesystem;

// A scene is a regular file ending in .json; its name is all before that ending, dots and all.
TEST(SceneCatalogue, NamesEveryJsonFileOfTheFolderAndNothingElse) {
    const fs::path data = tempFile("catalogue");
    fs::remove_all(data);
    fs::create_directories(data / "scenes" / "folder.json");
    for (const char* file : {"T1.json", "two.parts.json", ".json", "notes.txt", "T2.json.bak", "json"})
        std::ofstream(data / "scenes" / file) << "{}";
    fs::create_symlink(data / "scenes" / "T1.json", data / "scenes" / "linked.json");
    fs::create_symlink(data / "scenes" / "gone", data / "scenes" / "dangling.json");

    const SceneCatalogue catalogue(data.string());
    EXPECT_EQ(catalogue.names(), (std::vector<std::string>{"T1", "linked", "two.parts"}));
    EXPECT_TRUE(catalogue.contains("two.parts"));
    EXPECT_FALSE(catalogue.contains("folder"));
    EXPECT_EQ(catalogue.pathOf("two.parts"), (data / "scenes" / "two.parts.json").string());
    fs::remove_all(data);
}

}  // namespace
}  // namespace toval::test
