/*
 * Recycles the map nodes of touch sets through a linked list, and keys each pair the same
 * whichever way round it comes. Cleared sets give their nodes back for later adds, so the
 * TouchEntries must outlive them.
 */
#include "platform/physics/touch_set.h"

namespace toval {

TouchEntries::~TouchEntries() {
    while (kept_) ::operator delete(std::exchange(kept_, kept_->next));
}

void* TouchEntries::take(size_t size) {
    if (size_ == 0) size_ = size;
    if (size != size_ || !kept_) return ::operator new(size);
    return std::exchange(kept_, kept_->next);
}

void TouchEntries::give(void* entry, size_t size) {
    if (size != size_) {
        ::operator delete(entry);
        return;
    }
    // The link lies in the freed entry itself, so keeping it allocates nothing.
    kept_ = new (entry) Kept{kept_};
}

TouchSet::TouchSet(TouchEntries& entries) : places_(TouchAllocator<std::pair<const Key, size_t>>(entries)) {}

TouchSet::Key TouchSet::keyOf(ColliderId a, ColliderId b) {
    const uint64_t ka = uint64_t{a.index} << 32 | a.generation;
    const uint64_t kb = uint64_t{b.index} << 32 | b.generation;
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

std::pair<size_t, bool> TouchSet::add(ColliderId a, ColliderId b) {
    // The size before inserting is the new pair's place: 0, 1, 2 and so on.
    const auto [it, added] = places_.try_emplace(keyOf(a, b), places_.size());
    return {it->second, added};
}

bool TouchSet::contains(ColliderId a, ColliderId b) const {
    return places_.contains(keyOf(a, b));
}

}  // namespace toval
