#pragma once
// The phone's share sheet as the game uses it: a request with a subject, a text and a link, a callback
// for the outcome, and show. The desktop build has its own sheet (DesktopShareSheet); the browser build
// the phone's where the browser has one (BrowserShareSheet).
//
//   sheet.createRequest().setSubject("Toval").setText(text).setUrl(url).setCallback(onResult).show();

#include <functional>
#include <string>

namespace toval {

enum class ShareResult { Shared, NotShared, Unknown };

// "Shared", "NotShared" or "Unknown".
const char* shareResultName(ShareResult result);

// The outcome and the id of the app the player chose ("" when none).
using ShareCallback = std::function<void(ShareResult result, const std::string& appId)>;

class ShareSheet;

class ShareRequest {
public:
    explicit ShareRequest(ShareSheet& sheet) : sheet_(&sheet) {}

    ShareRequest& setSubject(std::string subject);
    ShareRequest& setText(std::string text);
    ShareRequest& setUrl(std::string url);
    ShareRequest& setCallback(ShareCallback callback);
    // Hands the request to its sheet; this object is spent afterwards.
    void show();

    const std::string& subject() const { return subject_; }
    const std::string& text() const { return text_; }
    const std::string& url() const { return url_; }

    // For the sheet: tells the callback, once.
    void finish(ShareResult result, const std::string& appId);

private:
    ShareSheet* sheet_;
    std::string subject_;
    std::string text_;
    std::string url_;
    ShareCallback callback_;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // A request that show() hands back to this sheet.
    ShareRequest createRequest() { return ShareRequest(*this); }
    // Puts the sheet up; the request's callback comes once the player has answered.
    virtual void show(ShareRequest request) = 0;
};

}  // namespace toval
