#pragma once
// The components an engine part runs each frame, kept as they attach and detach, so the frame does not
// search every object for them.

#include <algorithm>
#include <vector>

namespace toval {

template <typename T>
class ComponentSet {
public:
    void add(T* component) {
        if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
    }
    // During a visit the slot is only emptied, so that the visit's walk stays valid.
    void remove(T* component) {
        auto it = std::find(items_.begin(), items_.end(), component);
        if (it == items_.end()) return;
        if (visiting_)
            *it = nullptr;
        else
            items_.erase(it);
    }

    // Visits every component that takes part in the frame; components added during the visit wait for the
    // next one, and one removed during the visit is not visited.
    template <typename Visit>
    void forEachLive(Visit visit) {
        const bool outer = !visiting_;
        visiting_ = true;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i)
            if (T* component = items_[i]; component && component->takesPart()) visit(*component);
        if (outer) {
            visiting_ = false;
            std::erase(items_, nullptr);
        }
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    bool visiting_ = false;
};

}  // namespace toval
