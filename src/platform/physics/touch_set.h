#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "platform/physics/physics_types.h"

namespace toval {

// The unordered collider pairs that touch in one physics step, each with the place it was added at.
class TouchSet {
public:
    // Adds {a, b} unless it is in already; returns its place and whether it was added now.
    std::pair<size_t, bool> add(ColliderId a, ColliderId b);
    bool contains(ColliderId a, ColliderId b) const;
    void clear() { places_.clear(); }
    // Calls f(a, b) for each pair.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, place] : places_) f(idOf(key.first), idOf(key.second));
    }
    void swap(TouchSet& other) { places_.swap(other.places_); }

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return std::hash<uint64_t>{}(key.first * 0x9e3779b97f4a7c15ULL ^ key.second);
        }
    };
    static Key keyOf(ColliderId a, ColliderId b);
    static ColliderId idOf(uint64_t half) {
        return {static_cast<uint32_t>(half >> 32), static_cast<uint32_t>(half & 0xffffffffu)};
    }

    std::unordered_map<Key, size_t, KeyHash> places_;
};

}  // namespace toval
