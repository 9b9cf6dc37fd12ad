/*
 * Sends a share request to navigator.share where the browser has it, and to the in-game panel
 * where it does not. A request given to the browser waits in asked_ under a fresh id. The
 * promise's outcome returns through tovalShareAnswered, which finds the sheet by the listening
 * pointer; the request is then finished or passed on to the panel.
 */
#include "platform/web/browser_share_sheet.h"

#include <emscripten/emscripten.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace toval {
namespace {

BrowserShareSheet* listening = nullptr;

// clang-format off
EM_JS(int, browserCanShare, (), { return typeof navigator.share === 'function' ? 1 : 0; });

// The answer comes back through tovalShareAnswered once the player has chosen.
EM_JS(void, browserShare, (int id, const char* title, const char* text, const char* url), {
    const answer = (shared, cancelled, why) =>
        ccall('tovalShareAnswered', null, ['number', 'number', 'number', 'string'], [id, shared, cancelled, why]);
    let asked;
    try {
        asked = navigator.share({title: UTF8ToString(title), text: UTF8ToString(text), url: UTF8ToString(url)});
    } catch (failure) {
        // A throw from the call itself becomes a rejected promise, so it is reported by the same
        // handler as a later refusal.
        asked = Promise.reject(failure);
    }
    asked.then(() => answer(1, 0, ""),
               (failure) => answer(0, failure && failure.name === 'AbortError' ? 1 : 0, String(failure)));
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tovalShareAnswered(int id, int shared, int cancelled, const char* why) {
    // The promise may settle after the sheet is gone; its answer is then dropped.
    if (listening != nullptr) listening->answered(id, shared != 0, cancelled != 0, why);
}

BrowserShareSheet::BrowserShareSheet(Engine& engine) : engine_(engine), panel_(engine) {
    listening = this;
}

BrowserShareSheet::~BrowserShareSheet() {
    // A newer sheet may have taken over listening, and destroying the older one must not silence
    // it.
    if (listening == this) listening = nullptr;
}

void BrowserShareSheet::show(ShareRequest request) {
    if (!browserCanShare()) {
        panel_.show(std::move(request));
        return;
    }
    const int id = ++lastId_;
    const ShareRequest& asked = asked_.emplace(id, std::move(request)).first->second;
    browserShare(id, asked.subject().c_str(), asked.text().c_str(), asked.url().c_str());
}

// The phone's sheet does not say which app the player chose.
void BrowserShareSheet::answered(int id, bool shared, bool cancelled, const std::string& why) {
    const auto it = asked_.find(id);
    if (it == asked_.end()) return;
    // The request leaves the map before it is finished, so a repeated answer for this id finds
    // nothing and returns above.
    ShareRequest request = std::move(it->second);
    asked_.erase(it);
    if (shared) {
        request.finish(ShareResult::Shared, "");
    } else if (cancelled) {
        request.finish(ShareResult::NotShared, "");
    } else {
        engine_.log().write("the browser's share sheet failed (" + why + "): showing the game's own");
        panel_.show(std::move(request));
    }
}

}  // namespace toval
