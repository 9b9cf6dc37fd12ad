/*
 * Shows a share request and answers it once. show() fills the lines and stores the request;
 * copyLink(), cancel() and dismiss() all end in finish(), which takes the request out, destroys
 * the panel's object and tells the callback. Once the request is gone, further presses do nothing.
 */
#include "platform/share/share_panel.h"

#include "platform/engine/engine.h"
#include "platform/share/system_os.h"
#include "platform/ui/widgets.h"

namespace toval {

void SharePanel::describe(ClassBuilder<SharePanel>& c) {
    c.field("subjectLine", &SharePanel::subjectLine)
        .field("textLine", &SharePanel::textLine)
        .field("linkLine", &SharePanel::linkLine)
        .op("copyLink", &SharePanel::copyLink)
        .op("cancel", &SharePanel::cancel)
        .check([](const SharePanel& panel) -> std::string {
            if (!panel.subjectLine || !panel.textLine || !panel.linkLine)
                return "fields \"subjectLine\", \"textLine\", \"linkLine\": the panel needs all three lines";
            return {};
        });
}

SharePanel* SharePanel::show(Engine& engine, ShareRequest request) {
    SharePanel* panel = engine.spawnTemplateWith<SharePanel>(kTemplateName);
    if (!panel) {
        request.finish(ShareResult::NotShared, "");
        return nullptr;
    }
    SceneObject& root = panel->sceneObject();
    engine.keepAcrossLoads(&root);
    panel->subjectLine->text = request.subject();
    panel->textLine->text = request.text();
    panel->linkLine->text = request.url();
    // Moved last, because the lines above still read from the request.
    panel->request_ = std::move(request);
    return panel;
}

void SharePanel::copyLink() {
    if (!request_) return;
    std::string error;
    switch (copyToClipboard(request_->url(), error)) {
        case ClipboardResult::Copied:
        // Without a window there is no clipboard, yet the request still counts as shared.
        case ClipboardResult::NoWindow:
            finish(ShareResult::Shared, kClipboardAppId);
            break;
        case ClipboardResult::Failed:
            engine().log().error("cannot put the link on the clipboard: " + error);
            finish(ShareResult::NotShared, "");
            break;
    }
}

void SharePanel::cancel() {
    finish(ShareResult::NotShared, "");
}

void SharePanel::dismiss() {
    finish(ShareResult::Unknown, "");
}

void SharePanel::finish(ShareResult result, const std::string& appId) {
    if (!request_) return;
    // Takes the request out first, so a callback that leads back here finds none, and the answer
    // does not depend on the panel after destroy().
    ShareRequest request = std::move(*request_);
    request_.reset();
    engine().destroy(&sceneObject());
    request.finish(result, appId);
}

}  // namespace toval
