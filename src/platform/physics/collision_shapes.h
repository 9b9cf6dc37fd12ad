#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/collider_def.h"

namespace toval {

// A Bullet shape made from a collider's shape, with the triangles it reads and what it was built for.
struct BuiltShape {
    std::unique_ptr<btTriangleMesh> triangles;  // concave meshes only; `shape` points into it
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 scale{1.f};
    bool convex = true;
};

// Builds `shape` scaled by `scale`; a mesh becomes its convex hull when `convex` is set. The shape's user
// index is set to `colliderSlot`, which is how contacts and ray hits lead back to their collider.
BuiltShape buildShape(const ColliderShape& shape, const glm::vec3& scale, bool convex, int colliderSlot);

// The collider slot of the part of `object` that a contact or a ray hit, from the shape part and index
// Bullet reports with it and the point in the object's space. Returns -1 when nothing fits.
int colliderSlotAt(const btCollisionObject& object, int shapePart, int shapeIndex, const btVector3& localPoint);

// The collider slot of the shape a contact query reports, found up the chain of wrappers (a triangle's
// wrapper leads to its mesh, a compound child's to the child). Returns -1 when nothing fits.
int colliderSlotOf(const btCollisionObjectWrapper* wrapper);

// How far `point` lies outside the box from `min` to `max` (0 inside).
float distanceToBox(const btVector3& point, const btVector3& min, const btVector3& max);

}  // namespace toval
