/*
 * Gives each distinct texture name a number through one table shared by the whole process. The
 * constructor looks a name up or adds it, and text() turns the number back into the name; both
 * hold the table's mutex.
 */
#include "platform/render/textures.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace toval {
namespace {

struct NameTable {
    std::mutex mutex;
    std::deque<std::string> texts{std::string()};  // by id; a deque keeps the strings where they are
    std::map<std::string, std::uint32_t, std::less<>> ids{{std::string(), 0}};
};

NameTable& table() {
    static NameTable names;
    return names;
}

}  // namespace

TextureName::TextureName(std::string_view name) {
    NameTable& t = table();
    const std::lock_guard lock(t.mutex);
    const auto it = t.ids.find(name);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    // The new id is the index its text is about to take, so both must be added under the same
    // lock.
    id_ = static_cast<std::uint32_t>(t.texts.size());
    t.texts.emplace_back(name);
    t.ids.emplace(std::string(name), id_);
}

std::string_view TextureName::text() const {
    NameTable& t = table();
    const std::lock_guard lock(t.mutex);
    return t.texts[id_];
}

}  // namespace toval
