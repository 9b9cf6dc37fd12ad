/*
 * Logs the point of each contact in a collision, one line per point rounded to one decimal, and
 * changes nothing in the scene.
 */
#include "shot/groundhit.h"

#include "platform/object/class_registry.h"

#include <fmt/format.h>

namespace toval {

void groundhit::describe(ClassBuilder<groundhit>& c) {
    c.field("ar", &groundhit::ar);
}

void groundhit::contactBegan(const Collision& collision) {
    for (const ContactPoint& contact : collision.contacts)
        log(fmt::format("({:.1f}, {:.1f}, {:.1f})", contact.point.x, contact.point.y, contact.point.z));
}

TOVAL_SCRIPT(groundhit);

}  // namespace toval
