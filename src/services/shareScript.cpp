/*
 * Answers two buttons: one opens the developer's store page directly, the other starts a sequence
 * that opens the share sheet. The sequence waits for the end of the frame, builds the request and
 * hands over a callback, through which the result reaches the log.
 */
#include "services/shareScript.h"

#include "platform/object/class_registry.h"
#include "platform/share/share_system.h"

namespace toval {

void shareScript::describe(ClassBuilder<shareScript>& c) {
    c.op("OnshareClick", &shareScript::OnshareClick).op("OnmoregameClick", &shareScript::OnmoregameClick);
}

TOVAL_SCRIPT(shareScript);

void shareScript::OnshareClick() {
    startSequence("TakeScreenshotAndShare", TakeScreenshotAndShare());
}

void shareScript::OnmoregameClick() {
    if (ShareSystem* share = shareOf(engine())) share->urlOpener().open(share->storePages().developer);
}

// Despite its name it takes no picture: the request carries a subject, a text and a link.
Sequence shareScript::TakeScreenshotAndShare() {
    co_await waitEndOfFrame();
    // Looked up after the wait, so the pointer is never held across the suspension.
    ShareSystem* share = shareOf(engine());
    if (!share) co_return;
    // The sheet may answer after this script's scene is gone; then nobody is left to hear it.
    share->shareSheet()
        .createRequest()
        .setSubject(kShareSubject)
        .setText(kShareText)
        .setUrl(share->storePages().game)
        .setCallback([self = Ref<shareScript>(this)](ShareResult result, const std::string& appId) {
            if (shareScript* live = self.get()) live->onShareResult(result, appId);
        })
        .show();
}

void shareScript::onShareResult(ShareResult result, const std::string& appId) {
    log(std::string("Share result: ") + shareResultName(result) + ", selected app: " + appId);
}

}  // namespace toval
