/*
 * Tells an attached part when it is switched on or off, and works out whether it takes part in the
 * frame.
 */
#include "platform/object/component.h"

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/scene_object.h"

namespace toval {

Engine& Component::engine() const {
    return object_->engine();
}

const std::string& Component::className() const {
    static const std::string unnamed = "(unregistered)";
    return info_ ? info_->name : unnamed;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attaching or after destruction only the flag changes; no hook runs.
    if (attached_ && !destroyed_) activeChanged();
}

bool Component::isLive() const {
    return enabled_ && !destroyed_ && object_ && object_->isLive();
}

}  // namespace toval
