#pragma once
// Opening a link outside the game (the store pages). Every link is checked first: only https links to
// a host name, with a path and query of plain characters, ever leave the game.

#include <string>
#include <string_view>

namespace toval {

class Log;

// Why `url` must not be opened, or "" when it may.
std::string urlProblem(std::string_view url);

class UrlOpener {
public:
    // `log` outlives the opener.
    explicit UrlOpener(Log& log) : log_(log) {}
    virtual ~UrlOpener() = default;

    // Opens `url` if it passes urlProblem; otherwise logs why and does nothing.
    void open(const std::string& url);

protected:
    virtual void launch(const std::string& url) = 0;
    Log& log_;
};

// Headless runs and tests: writes "open url: <url>" to the game's log instead of starting a browser.
class LoggingUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    void launch(const std::string& url) override;
};

// Play on the desktop: the system's browser.
class BrowserUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    void launch(const std::string& url) override;
};

}  // namespace toval
