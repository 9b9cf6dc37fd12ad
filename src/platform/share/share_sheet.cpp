/*
 * Fills a share request through chained setters, moves it into its sheet and later reports the
 * outcome to the callback.
 */
#include "platform/share/share_sheet.h"

#include <utility>

namespace toval {

const char* shareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
        case ShareResult::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

ShareRequest& ShareRequest::setSubject(std::string subject) {
    subject_ = std::move(subject);
    return *this;
}

ShareRequest& ShareRequest::setText(std::string text) {
    text_ = std::move(text);
    return *this;
}

ShareRequest& ShareRequest::setUrl(std::string url) {
    url_ = std::move(url);
    return *this;
}

ShareRequest& ShareRequest::setCallback(ShareCallback callback) {
    callback_ = std::move(callback);
    return *this;
}

void ShareRequest::show() {
    sheet_->show(std::move(*this));
}

void ShareRequest::finish(ShareResult result, const std::string& appId) {
    // Emptied before the call, so a repeated finish, even from inside the callback, does nothing;
    // a request without a callback is allowed.
    const ShareCallback callback = std::exchange(callback_, nullptr);
    if (callback) callback(result, appId);
}

}  // namespace toval
