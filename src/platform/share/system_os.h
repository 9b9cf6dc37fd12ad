#pragma once
// The system's clipboard, browser and share sheet: the desktop's through SDL (desktop_os.cpp), the page's in
// the browser build (web/browser_os.cpp). The build takes one of the two files.

#include <memory>
#include <string>

namespace toval {

class Engine;
class ShareSheet;

enum class ClipboardResult {
    Copied,
    NoWindow,  // SDL video is not up (headless runs): there is no clipboard to reach
    Failed,
};

// Puts `text` on the system clipboard; on Failed, `error` says why.
ClipboardResult copyToClipboard(const std::string& text, std::string& error);

// Hands `url` to the system's browser without a shell. False, with `error`, when the system cannot.
bool openInBrowser(const std::string& url, std::string& error);

// The share sheet a run shows; `engine` outlives it.
std::unique_ptr<ShareSheet> systemShareSheet(Engine& engine);

}  // namespace toval
