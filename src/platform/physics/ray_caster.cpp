/*
 * Casts one ray through Bullet's broadphase and gathers what it strikes. cast() hands the walk to
 * Bullet, which calls process() for objects whose bounds the ray may cross; process() tests their
 * shapes with castShape(), and consider() files the results. Each nearer solid hit shortens the
 * reach left to the ray, so later objects are tested against less of it. Objects may arrive out of
 * order of distance, so crossedTriggers() filters and sorts, and is meant for after cast().
 */
#include "platform/physics/ray_caster.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace toval {
namespace {

using Hit = RayCaster::Hit;

// The ray in the shape's space, from p along d (d spans the whole ray).
std::optional<Hit> castBox(const btVector3& p, const btVector3& d, const btVector3& half) {
    // Clips the ray to the slab between each pair of faces; what is left, enter to exit, lies in
    // the box. With half 1, p.x = -3 and d.x = 4, near is 0.5 and far is 1, so the ray enters at
    // 0.5 through the -x face.
    float enter = 0.f;
    float exit = 1.f;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: there is nothing to divide by, and the ray is either
        // between them all along or never.
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(p[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float near = (-half[axis] - p[axis]) / d[axis];
        float far = (half[axis] - p[axis]) / d[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
        if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0) return std::nullopt;  // starts inside
    btVector3 normal(0.f, 0.f, 0.f);
    normal[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
    return Hit{-1, enter, normal};
}

std::optional<Hit> castSphere(const btVector3& p, const btVector3& d, float radius) {
    // Solves a*t*t + 2*b*t + c = 0; b is half the usual term, so the 4 and the 2 drop out. Radius
    // 1, p.x = -3 and d.x = 4 give 16, -12 and 8, a discriminant of 16 and t = 0.5.
    const float a = d.dot(d);
    const float b = p.dot(d);
    const float c = p.dot(p) - radius * radius;
    if (c < 0.f) return std::nullopt;  // starts inside
    const float discriminant = b * b - a * c;
    if (discriminant < 0.f) return std::nullopt;
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0.f || t > 1.f) return std::nullopt;
    return Hit{-1, t, (p + d * t).normalized()};
}

}  // namespace

RayCaster::RayCaster(const btVector3& from, const btVector3& to, int skippedBody, bool wantsTriggers)
    : from_(from), to_(to), length_((to - from).length()), skippedBody_(skippedBody), wantsTriggers_(wantsTriggers) {
    const btVector3 direction = (to - from) / length_;
    for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] = direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.f;
    }
    // In world units, as the direction is a unit vector; hence consider() multiplies a fraction by
    // length_ before storing it here.
    m_lambda_max = length_;
}

void RayCaster::cast(btBroadphaseInterface& broadphase) {
    broadphase.rayTest(from_, to_, *this);
}

bool RayCaster::process(const btBroadphaseProxy* proxy) {
    auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (skippedBody_ >= 0 && object.getUserIndex() == skippedBody_) return true;
    const bool trigger = !object.hasContactResponse();
    if (trigger && !wantsTriggers_) return true;
    // Read once per object: the children of a compound do not narrow it for one another, but
    // consider() compares again.
    const float within = nearest_ ? nearest_->fraction : 1.f;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) {
        consider(castShape(from_, to_, shape, object.getWorldTransform(), object, within), trigger);
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        consider(castShape(from_, to_, *compound.getChildShape(i),
                           object.getWorldTransform() * compound.getChildTransform(i), object, within),
                 trigger);
    return true;
}

void RayCaster::consider(const std::optional<Hit>& hit, bool trigger) {
    if (!hit) return;
    if (trigger) {
        triggers_.push_back(*hit);
    } else if (!nearest_ || hit->fraction < nearest_->fraction) {
        nearest_ = hit;
        m_lambda_max = hit->fraction * length_;  // the broadphase skips what lies further
    }
}

std::vector<Hit> RayCaster::crossedTriggers() const {
    std::vector<Hit> crossed;
    // A trigger may be found before a nearer solid that hides it, so each is held against the
    // final nearest hit.
    for (const Hit& hit : triggers_)
        if (!nearest_ || hit.fraction < nearest_->fraction) crossed.push_back(hit);
    std::stable_sort(crossed.begin(), crossed.end(),
                     [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    return crossed;
}

std::optional<Hit> RayCaster::castShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                                        const btTransform& transform, btCollisionObject& object, float within) {
    std::optional<Hit> hit;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btVector3 p = transform.invXform(from);
        // A rigid transform keeps proportions, so a fraction found in the shape's space holds in
        // the world; only the normal must be turned back.
        const btVector3 d = transform.invXform(to) - p;
        hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                  ? castBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())
                  : castSphere(p, d, static_cast<const btSphereShape&>(shape).getRadius());
        if (hit) hit->normal = transform.getBasis() * hit->normal;
    } else {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        result.m_closestHitFraction = within;
        // Bullet's faster caster; without the flag it takes the GJK one.
        result.m_flags = btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
        btTransform start = btTransform::getIdentity();
        btTransform end = btTransform::getIdentity();
        start.setOrigin(from);
        end.setOrigin(to);
        btCollisionWorld::rayTestSingle(start, end, &object, &shape, transform, result);
        if (result.hasHit()) hit = Hit{-1, result.m_closestHitFraction, result.m_hitNormalWorld.normalized()};
    }
    // castBox and castSphere do not know the limit, so it is applied here; a tie is dropped.
    if (!hit || hit->fraction >= within) return std::nullopt;
    if (hit->normal.dot(to - from) > 0.f) hit->normal = -hit->normal;
    hit->colliderSlot = shape.getUserIndex();
    return hit;
}

}  // namespace toval
