// A settings file, and after the first NUL byte a second file that overrides it key by key.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/settings/settings.h"

namespace {

// The stream is a temporary, closed at the end of the statement, so the bytes are on file before
// load reads them.
void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process and named by its id, so fuzzers running side by side keep apart.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("toval-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // With no NUL, split is npos and the whole input becomes settings.json. For the bytes {} NUL
    // [] split is 2, and each file gets two bytes.
    const std::size_t split = input.find('\0');
    writeFile(folder / "settings.json", input.substr(0, split));
    // Stays empty without a NUL, so an override.json left by an earlier input is not passed on.
    std::string overridePath;
    if (split != std::string_view::npos) {
        overridePath = (folder / "override.json").string();
        writeFile(overridePath, input.substr(split + 1));
    }
    std::string error;
    toval::Settings::load((folder / "settings.json").string(), overridePath, error);
    return 0;
}
