#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace toval {

// Values by a 64-bit key, as std::unordered_map keeps them, that keep the entries of erased keys for the next
// ones put in: once a scene has had as many at a time, putting and erasing build nothing.
template <class Value>
class KeyMap {
public:
    // Room for `count` entries at once.
    void reserve(size_t count) {
        map_.reserve(count);
        spare_.reserve(count);
    }

    void put(uint64_t key, const Value& value) { (*this)[key] = value; }

    void erase(uint64_t key) {
        if (auto entry = map_.extract(key)) spare_.push_back(std::move(entry));
    }

    Value* find(uint64_t key) {
        const auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const Value* find(uint64_t key) const { return const_cast<KeyMap*>(this)->find(key); }

    Value& operator[](uint64_t key) {
        if (Value* value = find(key)) return *value;
        if (spare_.empty()) return map_[key];
        auto entry = std::move(spare_.back());
        spare_.pop_back();
        entry.key() = key;
        entry.mapped() = Value{};
        return map_.insert(std::move(entry)).position->second;
    }

    auto begin() { return map_.begin(); }
    auto end() { return map_.end(); }

private:
    using Map = std::unordered_map<uint64_t, Value>;
    Map map_;
    std::vector<typename Map::node_type> spare_;
};

}  // namespace toval
