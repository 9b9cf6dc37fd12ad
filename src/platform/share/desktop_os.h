#pragma once
// The desktop's clipboard and browser, through SDL. The only file of the share part that touches SDL.

#include <string>

namespace toval {

enum class ClipboardResult {
    Copied,
    NoWindow,  // SDL video is not up (headless runs): there is no clipboard to reach
    Failed,
};

// Puts `text` on the system clipboard; on Failed, `error` says why.
ClipboardResult copyToClipboard(const std::string& text, std::string& error);

// Hands `url` to the system's browser without a shell. False, with `error`, when the system cannot.
bool openInBrowser(const std::string& url, std::string& error);

}  // namespace toval
