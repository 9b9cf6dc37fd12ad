#include "platform/physics/collision_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"

namespace toval {
namespace {

// Half of the thinnest a shape gets: a size of 0 still has to collide.
constexpr float kLeastHalfSize = 0.0005f;
// Bullet rounds a box's edges by its margin, inside the box; thin boards need a thinner margin.
constexpr float kBoxMarginShare = 0.1f;
// A hull's margin lies outside its points, so it is kept small to keep hulls true to their meshes.
constexpr float kHullMargin = 0.002f;

float largest(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

std::unique_ptr<btCollisionShape> buildBox(const BoxShape& box, const glm::vec3& scale) {
    const glm::vec3 half = glm::max(glm::abs(box.halfExtents * scale), glm::vec3(kLeastHalfSize));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    shape->setMargin(std::min(shape->getMargin(), kBoxMarginShare * std::min({half.x, half.y, half.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> buildCapsule(const CapsuleShape& capsule, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const int along = static_cast<int>(capsule.axis);
    const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    const float radius = std::max(capsule.radius * across, kLeastHalfSize);
    const float straight = std::max(capsule.height * s[along] - 2.f * radius, 0.f);
    switch (capsule.axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case CapsuleAxis::Y:
            return std::make_unique<btCapsuleShape>(radius, straight);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> buildHull(const MeshShape& mesh, const glm::vec3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point; recalcLocalAabb() then does it once
    // for them all, so it must follow the loop.
    for (const glm::vec3& v : mesh.vertices) hull->addPoint(toBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

void buildTriangles(const MeshShape& mesh, const glm::vec3& scale, BuiltShape& built) {
    built.triangles = std::make_unique<btTriangleMesh>(true, false);
    // One or two indices left over at the end are ignored. The indices must already lie within the
    // vertices, since they are used here as they are.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        built.triangles->addTriangle(toBt(mesh.vertices[mesh.indices[i]] * scale),
                                     toBt(mesh.vertices[mesh.indices[i + 1]] * scale),
                                     toBt(mesh.vertices[mesh.indices[i + 2]] * scale));
    // The shape reads the triangles in place, so they must live as long as it does. BuiltShape
    // declares them before the shape, which means they are destroyed after it.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
}

}  // namespace

BuiltShape buildShape(const ColliderShape& shape, const glm::vec3& scale, bool convex, int colliderSlot) {
    BuiltShape built;
    built.scale = scale;
    built.convex = convex;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        built.shape = buildBox(*box, scale);
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        built.shape =
            std::make_unique<btSphereShape>(std::max(sphere->radius * largest(glm::abs(scale)), kLeastHalfSize));
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        built.shape = buildCapsule(*capsule, scale);
    } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        if (convex)
            built.shape = buildHull(*mesh, scale);
        else
            buildTriangles(*mesh, scale, built);
    }
    built.shape->setUserIndex(colliderSlot);
    return built;
}

int colliderSlotAt(const btCollisionObject& object, int shapePart, int shapeIndex, const btVector3& localPoint) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) return shape->getUserIndex();
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (shapePart < 0 && shapeIndex >= 0 && shapeIndex < compound->getNumChildShapes())
        return compound->getChildShape(shapeIndex)->getUserIndex();
    // Bullet names the triangle of a concave child instead of the child: take the concave child nearest to
    // the point.
    int nearest = -1;
    float nearestDistance = SIMD_INFINITY;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConcave()) continue;
        btVector3 min, max;
        child->getAabb(compound->getChildTransform(i), min, max);
        const float distance = distanceToBox(localPoint, min, max);
        if (distance < nearestDistance) {
            nearest = child->getUserIndex();
            nearestDistance = distance;
        }
    }
    return nearest;
}

int colliderSlotOf(const btCollisionObjectWrapper* wrapper) {
    for (; wrapper; wrapper = wrapper->m_parent)
        if (wrapper->getCollisionShape()->getUserIndex() >= 0) return wrapper->getCollisionShape()->getUserIndex();
    return -1;
}

float distanceToBox(const btVector3& point, const btVector3& min, const btVector3& max) {
    // Clamps the point into the box and measures how far it moved: for (3, 0.5, 0) and a box from
    // 0 to 1 the nearest point is (1, 0.5, 0), at distance 2.
    btVector3 nearest = point;
    nearest.setMax(min);
    nearest.setMin(max);
    return (point - nearest).length();
}

}  // namespace toval
