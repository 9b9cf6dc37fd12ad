#include "platform/log/log.h"

#include <cstdio>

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
    if (keepLines_) lines_.emplace_back(line);
    // Scripts write lines every frame; with nowhere to send them, formatting them is all it would do.
    if (!logger_->sinks().empty()) logger_->info("{}", line);
}

void Log::error(std::string_view message) {
    const std::string line = "error: " + std::string(message);
    write(line);
    if (!hasStderr_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::flush() {
    logger_->flush();
}

}  // namespace toval
