#pragma once
// The client's log: every line goes to standard output as "[INFO] text", "[WARN] text" or
// "[ERROR] text". Sinks let tests and the automation runner see lines as they are written.
// Control characters other than the line breaks of the client's own multi-line texts (the
// grid) are written as escapes; a value from the network goes in through Outside, which
// escapes line breaks too and caps its length, so no server can forge a line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warn(std::string_view text) { Write(LogLevel::Warn, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static std::size_t AddSink(Sink sink);
    static void RemoveSink(std::size_t id);
    // Standard output can be silenced (benchmarks); sinks still receive every line.
    static void SetStdout(bool on);
    static const char* Prefix(LogLevel level);

    // A value from outside (an answer's text, a server's message, an address, a name) as it
    // may go into a line: control characters, line breaks included, escaped ("\n",
    // "\x1b", "\u2028"), at most `limit` bytes kept and the cut marked with the length.
    static constexpr std::size_t kValueLimit = 256;
    static constexpr std::size_t kMessageLimit = 16 * 1024;  // whole answers and messages
    static std::string Outside(std::string_view value, std::size_t limit = kValueLimit);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    // Every line as "[LEVEL] text\n", for failure messages and "never logged" checks.
    std::string All() const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    std::size_t sinkId;
};

}  // namespace engine
