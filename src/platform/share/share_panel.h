#pragma once
// The desktop's share sheet on the screen, built from the template "share_panel": a backdrop that takes
// every press, the subject, text and link of the request, and "Copy link" and "Cancel" buttons. It stays
// across scene loads until the player answers.

#include <optional>

#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/object/object_ref.h"
#include "platform/share/share_sheet.h"

namespace toval {

class Engine;
class Label;

class SharePanel : public Component {
public:
    static constexpr const char* kClassName = "SharePanel";
    static constexpr const char* kTemplateName = "share_panel";
    static constexpr const char* kClipboardAppId = "clipboard";

    // Set in the template: the lines that show the request.
    Ref<Label> subjectLine;
    Ref<Label> textLine;
    Ref<Label> linkLine;

    static void describe(ClassBuilder<SharePanel>& c);

    // Puts a panel for `request` on the screen; the engine owns its objects. Null, with the problem logged and
    // the request answered as not shared, when the template cannot be built.
    static SharePanel* show(Engine& engine, ShareRequest request);

    // Bound to "Copy link": the link goes on the clipboard (when there is one) and counts as shared
    // through the app "clipboard".
    void copyLink();
    // Bound to "Cancel": not shared.
    void cancel();
    // Taken away without an answer: the outcome is unknown.
    void dismiss();

private:
    void finish(ShareResult result, const std::string& appId);

    std::optional<ShareRequest> request_;
};

}  // namespace toval
