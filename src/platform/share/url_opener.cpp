/*
 * Checks a link against a narrow set of allowed characters and passes it on only if nothing is
 * wrong. open() asks urlProblem first, logs a refusal in printable form, and otherwise calls
 * launch(), which writes the link to the log or hands it to the system's browser. The launch
 * overrides check nothing themselves, so a link has to come in through open().
 */
#include "platform/share/url_opener.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/share/system_os.h"

namespace toval {

namespace {

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool onlyOf(std::string_view text, std::string_view extra) {
    return std::all_of(text.begin(), text.end(),
                       [extra](char c) { return isAlphanumeric(c) || extra.find(c) != std::string_view::npos; });
}

// A log line must stay one line, whatever the link held.
std::string printable(std::string_view text) {
    // Cut first, so a refused link of any length adds at most 200 characters to the log.
    std::string shown(text.substr(0, 200));
    // Where char is signed, bytes from 128 up are negative and become '?' too.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < ' ' || c == 127; }, '?');
    return shown;
}

}  // namespace

std::string urlProblem(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() > 2000) return "a link longer than 2000 characters";
    if (!url.starts_with(kScheme)) return "only https:// links are opened";
    const std::string_view rest = url.substr(kScheme.size());
    // With neither '/' nor '?', the search gives npos and substr takes everything. A rest of
    // "a.b/c?x=1" splits into host "a.b", path "/c" and query "x=1".
    const std::string_view host = rest.substr(0, rest.find_first_of("/?"));
    if (host.empty()) return "the link has no host name";
    if (!onlyOf(host, "-.")) return "the host name may hold only letters, digits, '-' and '.'";
    if (host.front() == '.' || host.back() == '.' || host.front() == '-' || host.back() == '-' ||
        host.find("..") != std::string_view::npos)
        return "the host name is not well formed";
    const std::string_view tail = rest.substr(host.size());
    const size_t question = tail.find('?');
    if (!onlyOf(tail.substr(0, question), "/._~-")) return "the path may hold only letters, digits and / . _ ~ -";
    // A second '?', a '#' or a percent escape is refused here, as none is in the set.
    if (question != std::string_view::npos && !onlyOf(tail.substr(question + 1), "._~=&+-"))
        return "the query may hold only letters, digits and . _ ~ = & + -";
    return "";
}

void UrlOpener::open(const std::string& url) {
    if (const std::string problem = urlProblem(url); !problem.empty()) {
        log_.error("not opening \"" + printable(url) + "\": " + problem);
        return;
    }
    launch(url);
}

void LoggingUrlOpener::launch(const std::string& url) {
    log_.write("open url: " + url);
}

void BrowserUrlOpener::launch(const std::string& url) {
    std::string error;
    if (!openInBrowser(url, error)) log_.error("cannot open \"" + url + "\" in the browser: " + error);
}

}  // namespace toval
