// What a group of writes and the store's failure report do, whichever storage holds the store: the reads
// and writes underneath are each storage's own (pref_store.cpp, web/browser_pref_store.cpp).

#include <algorithm>
#include <limits>

#include "platform/prefs/pref_store.h"

namespace toval {

std::int32_t PrefGroup::getInt(std::string_view key) {
    const std::optional<PrefValue> value = read(key);
    const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return number ? *number : 0;
}

std::string PrefGroup::getString(std::string_view key) {
    const std::optional<PrefValue> value = read(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

void PrefGroup::setInt(const std::string& key, std::int32_t value) {
    write(key, value);
}

void PrefGroup::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

std::int32_t PrefGroup::addInt(const std::string& key, std::int64_t amount) {
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    // Held first so that the sum itself cannot overflow.
    const auto sum =
        static_cast<std::int32_t>(std::clamp(getInt(key) + std::clamp(amount, kLeast, kMost), kLeast, kMost));
    setInt(key, sum);
    return sum;
}

bool PrefStore::told() {
    if (onWriteFailed_) onWriteFailed_(lastError_);
    return false;
}

}  // namespace toval
