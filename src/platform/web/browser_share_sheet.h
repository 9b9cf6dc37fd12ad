#pragma once
// The browser build's share sheet: the phone's own (the Web Share API) where the browser has one, else the
// game's share panel, as on the desktop. A request the phone's sheet answers with a failure other than the
// player's cancel goes to the panel too.

#include <map>
#include <string>

#include "platform/share/desktop_share_sheet.h"

namespace toval {

class BrowserShareSheet final : public ShareSheet {
public:
    // `engine` shows the panel and outlives the sheet. One sheet at a time hears the browser's answers.
    explicit BrowserShareSheet(Engine& engine);
    ~BrowserShareSheet() override;

    void show(ShareRequest request) override;

    // The browser's answer to request `id`: shared, cancelled by the player, or failed for `why`.
    void answered(int id, bool shared, bool cancelled, const std::string& why);

private:
    Engine& engine_;
    DesktopShareSheet panel_;
    std::map<int, ShareRequest> asked_;
    int lastId_ = 0;
};

}  // namespace toval
