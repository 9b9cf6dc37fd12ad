#pragma once
// The components an engine part runs each frame, kept as they attach and detach, so the frame does not
// search every object for them.

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/object/component.h"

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

    // Visits every live component; components added during the visit wait for the next one, and one removed
    // during the visit is not visited.
    template <typename Visit>
    void forEachLive(Visit visit) {
        const bool outer = !visiting_;
        visiting_ = true;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i)
            if (T* component = items_[i]; component && component->isLive()) visit(*component);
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

template <typename Accessor>
struct SetOwner;
template <typename System, typename T>
struct SetOwner<ComponentSet<T>& (System::*)()> {
    using type = System;
};

// The base of a component that its engine system keeps in one of its sets from attach to detach. `Set` is
// that system's accessor (`&CameraSystem::cameras`); an engine without the system keeps it nowhere. A
// component with more to do as it attaches calls this attach() first.
template <typename Self, auto Set>
class KeptInSet : public Component {
public:
    using System = typename SetOwner<decltype(Set)>::type;

    void attach() override {
        if (auto* system = engine().template system<System>()) (system->*Set)().add(static_cast<Self*>(this));
    }
    void detach() override {
        if (auto* system = engine().template system<System>()) (system->*Set)().remove(static_cast<Self*>(this));
    }
};

}  // namespace toval
