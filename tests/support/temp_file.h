#pragma once
// Files of this test process alone: other runs of the suite may share the machine's temporary folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace toval::test {

inline std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("toval-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A preference store file of its own, with its log files, gone before and after.
class StoreFile {
public:
    explicit StoreFile(const std::string& name) : path_(tempFile(name + ".sqlite")) { removeAll(); }
    ~StoreFile() { removeAll(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    const std::string& path() const { return path_; }

private:
    void removeAll() const {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

// A new folder under the system temp folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "toval-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder from " << pattern;
        root_ = pattern;
        // Open to the unprivileged child of asPlayer(); what it may change inside is set case by case.
        std::filesystem::permissions(root_, std::filesystem::perms::all);
    }
    ~TempFolder() {
        std::error_code ec;
        // Folders a test made read-only must open again for their files to go.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec)) {
            if (entry.is_directory() && !entry.is_symlink()) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
            }
        }
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return root_.string(); }
    std::string file(const std::string& name) const { return (root_ / name).string(); }
    // Writes `text` to the file `name`, making the folders on its way; gives its path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }

    // Every file and folder under the root, relative and sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            found.push_back(std::filesystem::relative(entry.path(), root_).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path root_;
};

}  // namespace toval::test
