#pragma once
// Files of this test process alone: other runs of the suite may share the machine's temporary folder.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace toval::test {

inline std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("toval-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace toval::test
