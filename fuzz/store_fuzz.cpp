// A preference store file as a player's disk may hold it, and after the marker "TOVAL-WAL" its write-ahead
// log. The store opens (moving a damaged file aside) or says why not, and an open store reads and writes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/prefs/pref_store.h"

namespace {

constexpr std::string_view kWalMarker = "TOVAL-WAL";

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void use(toval::PrefStore& store) {
    for (const toval::PrefEntry& entry : store.list()) {
        store.getInt(entry.key);
        store.getString(entry.key);
    }
    store.setInt("CoinsPref", store.getInt("CoinsPref") / 2 + 1);
    store.setString("fuzz", "written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("toval-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kWalMarker);
    const std::string path = (folder / "prefs.sqlite").string();
    writeFile(path, input.substr(0, marker));
    if (marker != std::string_view::npos) writeFile(path + "-wal", input.substr(marker + kWalMarker.size()));

    for (const toval::DamagedPolicy policy : {toval::DamagedPolicy::Refuse, toval::DamagedPolicy::MoveAside}) {
        toval::PrefOpenResult opened = toval::PrefStore::open(path, policy);
        if (opened.store) use(*opened.store);
    }
    return 0;
}
