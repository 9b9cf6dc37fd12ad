/*
 * Shows one share panel at a time, keeping a reference to its object so that the next request can
 * dismiss it first.
 */
#include "platform/share/desktop_share_sheet.h"

#include "platform/engine/engine.h"
#include "platform/share/share_panel.h"

namespace toval {

void DesktopShareSheet::show(ShareRequest request) {
    if (SceneObject* shown = shown_.get())
        if (auto* panel = shown->get<SharePanel>()) panel->dismiss();
    SharePanel* panel = SharePanel::show(engine_, std::move(request));
    shown_ = panel ? ObjectRef(&panel->sceneObject()) : ObjectRef();
}

}  // namespace toval
