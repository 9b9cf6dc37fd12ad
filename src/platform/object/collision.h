#pragma once
// What a script is told when a contact begins or something enters its trigger.

#include <vector>

#include "platform/math/euler.h"
#include "platform/object/object_ref.h"

namespace toval {

struct ContactPoint {
    Vec3 point;   // world space
    Vec3 normal;  // world space, pointing away from the other object
};

struct Collision {
    // The other side's rigid-body object, or its collider's object when that collider has no body.
    ObjectRef other;
    // The other side's collider component.
    Component* otherCollider = nullptr;
    std::vector<ContactPoint> contacts;
};

}  // namespace toval
