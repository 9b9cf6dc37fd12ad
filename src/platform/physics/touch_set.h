#pragma once

#include <cstddef>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/physics/physics_types.h"

namespace toval {

// The entries that touch sets clear: kept for the next ones added, so that a step builds nothing once as many
// pairs have touched at a time.
class TouchEntries {
public:
    TouchEntries() = default;
    TouchEntries(const TouchEntries&) = delete;
    TouchEntries& operator=(const TouchEntries&) = delete;
    ~TouchEntries();

    void* take(size_t size);
    void give(void* entry, size_t size);

private:
    struct Kept {
        Kept* next;
    };
    Kept* kept_ = nullptr;
    size_t size_ = 0;  // the size of one entry, as first asked for
};

// Hands single entries of a touch set to its TouchEntries, anything else to the heap.
template <class T>
struct TouchAllocator {
    using value_type = T;
    using propagate_on_container_swap = std::true_type;

    explicit TouchAllocator(TouchEntries& entries) : entries(&entries) {}
    template <class U>
    TouchAllocator(const TouchAllocator<U>& other) : entries(other.entries) {}

    T* allocate(size_t n) { return static_cast<T*>(n == 1 ? entries->take(sizeof(T)) : ::operator new(n * sizeof(T))); }
    void deallocate(T* p, size_t n) {
        if (n == 1)
            entries->give(p, sizeof(T));
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const TouchAllocator<U>& other) const {
        return entries == other.entries;
    }

    TouchEntries* entries;
};

// The unordered collider pairs that touch in one physics step, each with the place it was added at.
class TouchSet {
public:
    explicit TouchSet(TouchEntries& entries);

    // Adds {a, b} unless it is in already; returns its place and whether it was added now.
    std::pair<size_t, bool> add(ColliderId a, ColliderId b);
    bool contains(ColliderId a, ColliderId b) const;
    void clear() { places_.clear(); }
    // Calls f(a, b) for each pair.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, place] : places_) f(idOf(key.first), idOf(key.second));
    }
    // Both sets must share their TouchEntries.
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

    std::unordered_map<Key, size_t, KeyHash, std::equal_to<Key>, TouchAllocator<std::pair<const Key, size_t>>> places_;
};

}  // namespace toval
