#pragma once

#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace toval {

// A ray from `from` to `to` through the world's broadphase. It keeps the nearest solid hit and, when asked,
// the triggers crossed before it; it passes over the objects of one body (a body's own colliders, for a
// sweep). Boxes and spheres are hit exactly here, other shapes by Bullet.
class RayCaster : public btBroadphaseRayCallback {
public:
    struct Hit {
        int colliderSlot;
        float fraction;    // along the ray, 0 at `from` and 1 at `to`
        btVector3 normal;  // unit, world space, facing `from`
    };

    RayCaster(const btVector3& from, const btVector3& to, int skippedBody, bool wantsTriggers);

    void cast(btBroadphaseInterface& broadphase);
    bool process(const btBroadphaseProxy* proxy) override;

    const std::optional<Hit>& nearest() const { return nearest_; }
    // The triggers crossed before the nearest solid hit, nearest first.
    std::vector<Hit> crossedTriggers() const;

    // The hit of the ray from `from` to `to` with `shape` placed at `transform`, part of `object`, nearer
    // than `within` (a fraction of the ray). The hit's collider slot is the shape's user index.
    static std::optional<Hit> castShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                                        const btTransform& transform, btCollisionObject& object, float within = 1.f);

private:
    void consider(const std::optional<Hit>& hit, bool trigger);

    btVector3 from_;
    btVector3 to_;
    float length_;
    int skippedBody_;
    bool wantsTriggers_;
    std::optional<Hit> nearest_;
    std::vector<Hit> triggers_;
};

}  // namespace toval
