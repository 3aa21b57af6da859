/*
 * Writes prefixed log lines to standard output. The three levels differ only in their prefix and
 * all go through Write, so SetQuiet silences warnings and errors too, not just information.
 */
#include "services/common/ServiceLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace services {
namespace {
// Atomic, so a thread can switch it while others log without taking writeMutex.
std::atomic<bool> quietFlag{false};
std::mutex writeMutex;
}  // namespace

void SLog::Info(std::string_view text) { Write("[INFO] ", text); }
void SLog::Warn(std::string_view text) { Write("[WARN] ", text); }
void SLog::Error(std::string_view text) { Write("[ERROR] ", text); }

void SLog::SetQuiet(bool quiet) { quietFlag = quiet; }
bool SLog::Quiet() { return quietFlag; }

void SLog::Write(std::string_view prefix, std::string_view text) {
    if (quietFlag) {
        return;
    }
    // One write per line under a lock, so lines from server threads never interleave.
    std::string line;
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    std::lock_guard lock(writeMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed per line, so output sent to a pipe or file shows up at once.
    std::fflush(stdout);
}

}  // namespace services
