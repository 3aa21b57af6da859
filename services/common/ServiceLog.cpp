/*
 * Builds each log line in memory, escapes its text and writes it to standard output with a single
 * call under a lock. Info, Warn and Error differ only in the prefix they hand to Write, which
 * returns before any formatting while the quiet flag is set. Text that Outside has already escaped
 * passes through Write unchanged, because AppendEscaped leaves backslashes alone.
 */
#include "services/common/ServiceLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace services {
namespace {
std::atomic<bool> quietFlag{false};
std::mutex writeMutex;

void AppendEscaped(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A byte past the end reads as 0, which matches neither multi-byte case below, so a
        // sequence cut short is copied as it stands.
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        unsigned char third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += "\\u00";
            out += hex[next >> 4];
            out += hex[next & 15];
            ++i;
        } else if (c == 0xe2 && next == 0x80 && (third == 0xa8 || third == 0xa9)) {
            out += third == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
}

}  // namespace

std::string SLog::Outside(std::string_view value, std::size_t limit) {
    std::string out;
    std::string_view kept = value;
    if (value.size() > limit) {
        std::size_t cut = limit;
        // Not inside a character: its continuation bytes go with it.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xc0) == 0x80) --cut;
        kept = value.substr(0, cut);
    }
    AppendEscaped(out, kept);
    // The limit counts bytes before escaping: 250 plain letters at limit 200 give 200 letters and
    // "...(250 bytes)".
    if (kept.size() < value.size()) out += "...(" + std::to_string(value.size()) + " bytes)";
    return out;
}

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
    line.append(prefix);
    AppendEscaped(line, text);
    line.push_back('\n');
    // Taken only once the line is complete, so threads wait for each other's output but not for
    // the formatting.
    std::lock_guard lock(writeMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace services
