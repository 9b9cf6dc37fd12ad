#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/temp_file.h"

// Real files for the preference store tests.
namespace toval::test {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << path;
}

// Runs `sql` on the database at `path` through a plain SQLite connection of its own.
inline void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// SQLite's full integrity check of the file at `path`: "ok" or its findings, one per line.
inline std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (!text.empty()) text += '\n';
                text += values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    if (result.empty()) result = std::string("cannot check: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

// Runs `check` in a forked child as a user the file modes bind (root ignores them: such a child becomes
// "nobody"); `check` returns "" or what went wrong. Gives the child's report, "" when it passed.
inline std::string asPlayer(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) return "cannot make a pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string problem;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problem = "cannot become nobody";
        if (problem.empty()) problem = check();
        if (!problem.empty() && write(fds[1], problem.data(), problem.size()) < 0) _exit(2);
        _exit(problem.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child died: " + report;
    if (WEXITSTATUS(status) != 0 && report.empty()) return "the child failed";
    return report;
}

}  // namespace toval::test
