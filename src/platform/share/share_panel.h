#pragma once
// The desktop's share sheet on the screen: a backdrop that takes every press, the subject, text and link
// of the request, and "Copy link" and "Cancel" buttons. UI objects made at run time; they stay across
// scene loads until the player answers.

#include <optional>

#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/share/share_sheet.h"

namespace toval {

class Engine;

class SharePanel : public Component {
public:
    static constexpr const char* kClassName = "SharePanel";
    // The objects' names, for finding and pressing them.
    static constexpr const char* kObjectName = "ShareSheet";
    static constexpr const char* kCopyLinkButtonName = "ShareCopyLinkBtn";
    static constexpr const char* kCancelButtonName = "ShareCancelBtn";
    static constexpr const char* kClipboardAppId = "clipboard";
    static constexpr int kDepth = 1100;  // above every scene's UI and the house advert

    static void describe(ClassBuilder<SharePanel>& c);

    // Puts a panel for `request` on the screen; the engine owns its objects.
    static SharePanel& show(Engine& engine, ShareRequest request);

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
