#pragma once
// What the game makes of a data file (a parsed template, a loaded animation controller), kept for the
// process: every later use takes it from here until the file's size or time of change says it was written
// again. A file that cannot be looked at is made afresh each time, so it is reported each time.

#include <map>
#include <mutex>
#include <string>

#include <sys/stat.h>

namespace toval {

template <typename Made>
class FileCache {
public:
    template <typename Make>
    Made get(const std::string& path, Make&& make) {
        struct stat now {};
        const bool stated = ::stat(path.c_str(), &now) == 0;
        const std::lock_guard lock(guard_);
        if (auto it = known_.find(path); stated && it != known_.end()) {
            const Known& was = it->second;
            if (was.size == now.st_size && was.changed.tv_sec == now.st_mtim.tv_sec &&
                was.changed.tv_nsec == now.st_mtim.tv_nsec)
                return was.made;
        }
        Made made = make(path);
        if (stated) known_.insert_or_assign(path, Known{now.st_mtim, now.st_size, made});
        return made;
    }

private:
    struct Known {
        timespec changed;
        off_t size;
        Made made;
    };
    std::mutex guard_;
    std::map<std::string, Known, std::less<>> known_;
};

}  // namespace toval
