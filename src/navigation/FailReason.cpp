/*
 * Carries a reason through a static string from the code that fails a level to the label, which is
 * refreshed each frame while the failed flag is set.
 */
#include "navigation/FailReason.h"

#include "platform/object/class_registry.h"
#include "shot/shooot.h"

namespace toval {

void FailReason::describe(ClassBuilder<FailReason>& c) {
    c.field("line", &FailReason::line).classField(&FailReason::why);
}

TOVAL_SCRIPT(FailReason);

void FailReason::note(std::string_view reason) {
    if (why.empty()) why = reason;
}

void FailReason::firstFrame() {
    // The string is static, so a reason from the level before would otherwise block note.
    why.clear();
    if (line) line->text.clear();
}

void FailReason::everyFrame() {
    if (line && shooot::isLevelfailed) line->text = why;
}

}  // namespace toval
