/*
 * Sends each line to the sinks of one spdlog logger and, on request, keeps it in memory; lines
 * from write() and error() meet in writeLine(). A repeat of the last error is only counted. The
 * next different line, the end of a frame or a flush goes through writeRepeats(), which writes
 * that count and forgets the error.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace toval {

namespace {
// The lines are the game's own: no time stamps, no levels.
constexpr const char* kPattern = "%v";
}  // namespace

Log::Log() : logger_(std::make_shared<spdlog::logger>("toval")) {
    logger_->set_pattern(kPattern);
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::info);
}

Log::~Log() {
    flush();
}

bool Log::addFile(const std::string& path, std::string& error) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, /*truncate=*/true);
        // The constructor's set_pattern reached only the sinks present then, none, so each sink
        // added later is given the pattern itself.
        sink->set_pattern(kPattern);
        logger_->sinks().push_back(std::move(sink));
        return true;
    } catch (const spdlog::spdlog_ex& failure) {
        error = path + ": cannot write the log: " + failure.what();
        return false;
    }
}

void Log::addStdout() {
    auto sink = std::make_shared<spdlog::sinks::stdout_sink_st>();
    sink->set_pattern(kPattern);
    logger_->sinks().push_back(std::move(sink));
}

void Log::addStderr() {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    sink->set_pattern(kPattern);
    logger_->sinks().push_back(std::move(sink));
    hasStderr_ = true;
}

void Log::write(std::string_view line) {
    writeRepeats();
    writeLine(line, false);
}

void Log::write(std::string_view text, long number) {
    std::array<char, 128> line;
    // The 24 characters kept free cover the longest 64-bit number, 20 with its sign: text of up to
    // 104 characters is joined in the buffer.
    if (text.size() > line.size() - 24) {
        write(std::string(text) + std::to_string(number));
        return;
    }
    char* end = std::copy(text.begin(), text.end(), line.data());
    end = std::to_chars(end, line.data() + line.size(), number).ptr;
    write(std::string_view(line.data(), size_t(end - line.data())));
}

void Log::writeLine(std::string_view line, bool isError) {
    if (keepLines_) lines_.emplace_back(line);
    // Scripts write lines every frame; with nowhere to send them, formatting them is all it would do.
    if (!logger_->sinks().empty()) logger_->info("{}", line);
    // A stderr sink has already printed the line; this would double it.
    if (isError && !hasStderr_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Log::error(std::string_view message) {
    std::string line = "error: " + std::string(message);
    if (!lastError_.empty() && line == lastError_) {
        ++repeats_;
        return;
    }
    // The count belongs to the previous error, so it goes out before lastError_ is replaced.
    writeRepeats();
    writeLine(line, true);
    lastError_ = std::move(line);
}

void Log::writeRepeats() {
    // An error sent three times is written once and leaves repeats_ at 2: "(repeated 2 times)".
    if (repeats_ > 0)
        writeLine(
            lastError_ + (repeats_ == 1 ? " (repeated once)" : " (repeated " + std::to_string(repeats_) + " times)"),
            true);
    repeats_ = 0;
    lastError_.clear();
}

void Log::flush() {
    writeRepeats();
    logger_->flush();
}

}  // namespace toval
