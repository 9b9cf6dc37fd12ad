#pragma once
// Files of this test process alone: other runs of the suite may share the machine's temporary folder.

#include <unistd.h>

#include <filesystem>
#include <string>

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

}  // namespace toval::test
