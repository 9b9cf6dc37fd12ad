#pragma once
// The game's diagnostic lines, one per line, exactly as the scripts write them. Engine errors go through
// error(), which marks them as such and also reaches stderr.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace toval {

class Log {
public:
    Log();
    ~Log();

    // Where the lines go. A file that cannot be opened is reported through `error` and skipped.
    bool addFile(const std::string& path, std::string& error);
    void addStdout();
    void addStderr();
    // Keeps every line in memory (tests, and the level bot's summary).
    void keepLines(bool keep) { keepLines_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }

    void write(std::string_view line);
    // `text` with `number` after it, as one line, built in place: lines that every shot or hit says.
    void write(std::string_view text, long number);
    // An engine error: written to the log as "error: ..." and always to stderr. The same error again, with no
    // other line between, is counted instead of written: "error: ... (repeated N times)" follows once another
    // line comes, the frame ends or the log is flushed.
    void error(std::string_view message);
    // The end of a frame: a count of repeats is written now, and the next error is written whatever it is.
    void endFrame() { writeRepeats(); }
    void flush();

private:
    void writeLine(std::string_view line, bool isError);
    void writeRepeats();

    std::shared_ptr<spdlog::logger> logger_;
    bool hasStderr_ = false;
    bool keepLines_ = false;
    std::vector<std::string> lines_;
    std::string lastError_;  // the error line written last, while no other line has followed it
    long repeats_ = 0;       // how many times it has come again since
};

}  // namespace toval
