#pragma once

#include <btBulletCollisionCommon.h>

namespace toval {

// The broadphase group of a collision object: what it belongs to and whether it is a trigger. Bullet's
// default groups keep kinematic and static objects apart, triggers included, so the world sets its own.
enum CollisionCategory : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kKinematicSolid = 1 << 2,
    kKinematicTrigger = 1 << 3,
    kDynamicSolid = 1 << 4,
    kDynamicTrigger = 1 << 5,
};

enum class Owner { None, Kinematic, Dynamic };

CollisionCategory collisionCategory(Owner owner, bool trigger);
// The categories `category` pairs with: static objects only meet objects of bodies, two solids only meet
// when one is dynamic, and triggers meet the rest.
int collisionMask(CollisionCategory category);

// Pairs two objects when their groups and masks agree and they are not parts of one body (a collision
// object's user index names the body slot it belongs to, or is -1).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace toval
