#pragma once
// The share and more-games buttons: share invites a friend through the share sheet with a link to the
// game's store page; more games opens the maker's page in the store.

#include <string>

#include "platform/object/script.h"
#include "platform/share/share_sheet.h"

namespace toval {

class shareScript : public Script {
public:
    static constexpr const char* kShareSubject = "Toval";
    static constexpr const char* kShareText = "Hey, Play this amazing Game.";

    static void describe(ClassBuilder<shareScript>& c);

    void OnshareClick();
    void OnmoregameClick();

private:
    Sequence TakeScreenshotAndShare();
    void onShareResult(ShareResult result, const std::string& appId);
};

}  // namespace toval
