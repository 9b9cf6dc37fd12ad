// The page's clipboard and browser: links open in a new tab that cannot reach back into the game's page.

#include <emscripten/emscripten.h>

#include "platform/share/system_os.h"
#include "platform/web/browser_share_sheet.h"

namespace toval {
namespace {

// clang-format off
// The browser writes the clipboard later; a refusal then is the console's to tell.
EM_JS(int, browserCopy, (const char* text), {
    if (!navigator.clipboard) return 0;
    navigator.clipboard.writeText(UTF8ToString(text))
        .catch((failure) => console.warn('the link was not put on the clipboard: ' + failure.message));
    return 1;
});

EM_JS(void, browserOpenTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
// clang-format on

}  // namespace

ClipboardResult copyToClipboard(const std::string& text, std::string& error) {
    if (browserCopy(text.c_str())) return ClipboardResult::Copied;
    error = "the browser gives this page no clipboard (it does on https and on 127.0.0.1)";
    return ClipboardResult::Failed;
}

bool openInBrowser(const std::string& url, std::string&) {
    browserOpenTab(url.c_str());
    return true;
}

std::unique_ptr<ShareSheet> systemShareSheet(Engine& engine) {
    return std::make_unique<BrowserShareSheet>(engine);
}

}  // namespace toval
