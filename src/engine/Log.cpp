/*
 * Formats log lines, prints them to standard output and passes them on to registered sinks, all
 * through one state guarded by a mutex. Write prints under the lock but calls copies of the sinks
 * after releasing it. LogCapture is built on the same path: it registers a sink when constructed,
 * stores what arrives, and removes the sink by its id when destroyed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Log::Sink>> sinks;
    std::size_t nextId = 1;
    bool toStdout = true;
};

// Built on first use, so code that logs while other globals are still being initialised finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[INFO] ";
        case LogLevel::Warn: return "[WARN] ";
        case LogLevel::Error: return "[ERROR] ";
    }
    return "[INFO] ";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& st = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(st.mutex);
        if (st.toStdout) {
            std::string line = Prefix(level);
            line.append(text);
            line.push_back('\n');
            // The whole line, newline included, goes out in one call under the lock, so lines from
            // different threads do not mix.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
        if (st.sinks.empty()) return;
        sinks.reserve(st.sinks.size());
        for (auto& [id, sink] : st.sinks) sinks.push_back(sink);
    }
    // Called outside the lock so that a sink may itself log or remove sinks.
    for (auto& sink : sinks) sink(level, text);
}

std::size_t Log::AddSink(Sink sink) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a later sink.
    std::size_t id = st.nextId++;
    st.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(std::size_t id) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    std::erase_if(st.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStdout(bool on) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.toStdout = on;
}

LogCapture::LogCapture()
    : sinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
          lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: "a" in the single line "banana" gives 1. The level
// prefix is not searched.
std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::All() const {
    std::string out;
    for (const auto& line : lines) {
        out += Log::Prefix(line.level);
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace engine
