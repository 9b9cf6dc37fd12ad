/*
 * Decides which collision objects may meet: an object's owner and trigger flag give its category,
 * the category gives its mask, and the filter checks both for each pair Bullet proposes.
 */
#include "platform/physics/collision_filter.h"

namespace toval {
namespace {

constexpr int kStatic = kStaticSolid | kStaticTrigger;
constexpr int kTriggers = kStaticTrigger | kKinematicTrigger | kDynamicTrigger;
constexpr int kAll = kStatic | kKinematicSolid | kKinematicTrigger | kDynamicSolid | kDynamicTrigger;

// The order matters: the static test comes first, so a static trigger does not pair with static
// solids. The rule is symmetric, so the masks of two categories agree.
constexpr bool pairs(int a, int b) {
    if ((a & kStatic) && (b & kStatic)) return false;
    if ((a & kTriggers) || (b & kTriggers)) return true;
    return (a & kDynamicSolid) || (b & kDynamicSolid);
}

}  // namespace

CollisionCategory collisionCategory(Owner owner, bool trigger) {
    switch (owner) {
        case Owner::None:
            return trigger ? kStaticTrigger : kStaticSolid;
        case Owner::Kinematic:
            return trigger ? kKinematicTrigger : kKinematicSolid;
        case Owner::Dynamic:
            return trigger ? kDynamicTrigger : kDynamicSolid;
    }
    return kStaticSolid;
}

int collisionMask(CollisionCategory category) {
    int mask = 0;
    // Tries each category bit in turn and stops at the first bit outside kAll. A kinematic solid
    // gets 2 + 8 + 16 + 32 = 58: the triggers and dynamic solids.
    for (int other = 1; other & kAll; other <<= 1)
        if (pairs(category, other)) mask |= other;
    return mask;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    const int body0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex();
    const int body1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex();
    // Objects without a body share the index -1, which must not count as one common body.
    return body0 < 0 || body0 != body1;
}

}  // namespace toval
