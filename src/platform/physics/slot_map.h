#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace toval {

// Records named by ids with a generation (PhysicsId). Freeing a slot moves its generation on, so an old id
// finds nothing. Freed slots are reused last-freed first, which keeps ids the same from run to run.
// Adding may move the records: hold ids, not pointers, across an add.
template <class Record, class Id>
class SlotMap {
public:
    // Room for `count` records, so that adding up to that many builds nothing.
    void reserve(size_t count) {
        slots_.reserve(count);
        free_.reserve(count);
    }

    Id add(Record record) {
        uint32_t index;
        if (free_.empty()) {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        slots_[index].record.emplace(std::move(record));
        return {index, slots_[index].generation};
    }

    void remove(Id id) {
        if (!find(id)) return;
        Slot& slot = slots_[id.index];
        slot.record.reset();
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        free_.push_back(id.index);
    }

    Record* find(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        return slot.record && slot.generation == id.generation ? &*slot.record : nullptr;
    }
    const Record* find(Id id) const { return const_cast<SlotMap*>(this)->find(id); }

    // The id of the live record in slot `index`, or the null id.
    Id idAt(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= slots_.size() || !slots_[index].record) return {};
        return {static_cast<uint32_t>(index), slots_[index].generation};
    }

    // Calls f(id, record) for each live record in slot order.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].record) f(Id{i, slots_[i].generation}, *slots_[i].record);
    }

private:
    struct Slot {
        std::optional<Record> record;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace toval
