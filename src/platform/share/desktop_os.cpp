/*
 * Reaches the desktop's clipboard and browser through SDL and supplies the share sheet that uses
 * them.
 */
#include "platform/sdl/sdl.h"
#include "platform/share/desktop_share_sheet.h"
#include "platform/share/system_os.h"

namespace toval {

ClipboardResult copyToClipboard(const std::string& text, std::string& error) {
    // isOpen() must come first: until SDL is loaded, WasInit is a null pointer.
    if (!sdl::isOpen() || sdl::WasInit(SDL_INIT_VIDEO) == 0) return ClipboardResult::NoWindow;
    if (sdl::SetClipboardText(text.c_str()) == 0) return ClipboardResult::Copied;
    error = sdl::GetError();
    return ClipboardResult::Failed;
}

bool openInBrowser(const std::string& url, std::string& error) {
    // Loads SDL if needed, so no window is required.
    if (!sdl::open(error)) return false;
    if (sdl::OpenURL(url.c_str()) == 0) return true;
    error = sdl::GetError();
    return false;
}

std::unique_ptr<ShareSheet> systemShareSheet(Engine& engine) {
    return std::make_unique<DesktopShareSheet>(engine);
}

}  // namespace toval
