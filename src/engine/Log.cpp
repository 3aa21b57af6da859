/*
 * Formats log lines for standard output and passes the same text to registered sinks. One
 * process-wide state, guarded by a mutex, holds the sink list and the standard output switch. A
 * write prints while holding that mutex, copies the sinks, then calls the copies after releasing
 * it. Sinks get the level and the raw text, without prefix or escapes. LogCapture is itself such a
 * sink, registered for as long as it lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Log::Sink>> sinks;
    std::size_t nextId = 1;
    bool toStdout = true;
};

LogState& State() {
    // Built on first use, so a static object that logs from its constructor finds it ready.
    static LogState state;
    return state;
}

void AppendEscaped(std::string& out, std::string_view text, bool keepLineBreaks) {
    static const char* hex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes past the end read as 0, which fits none of the sequences tested below, so a
        // character cut off at the end is copied as it stands.
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        unsigned char third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (c == '\n') {
            out += keepLineBreaks ? "\n" : "\\n";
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
            AppendEscaped(line, text, true);
            line.push_back('\n');
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
        if (st.sinks.empty()) return;
        sinks.reserve(st.sinks.size());
        // A sink removed while the copies are being called still gets this line.
        for (auto& [id, sink] : st.sinks) sinks.push_back(sink);
    }
    // Called outside the lock so that a sink may itself log or remove sinks.
    for (auto& sink : sinks) sink(level, text);
}

std::string Log::Outside(std::string_view value, std::size_t limit) {
    std::string_view kept = value;
    if (value.size() > limit) {
        // value[cut] is the first byte dropped. For the bytes 61 62 63 c3 a9 and a limit of 4,
        // that is a9, a continuation byte, so the cut moves back to 3 and the result is "abc...(5
        // bytes)".
        std::size_t cut = limit;
        // Not inside a character: its continuation bytes go with it.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xc0) == 0x80) --cut;
        kept = value.substr(0, cut);
    }
    // The limit counts bytes before escaping, so the result can be longer than the limit.
    std::string out;
    out.reserve(kept.size() + 24);
    AppendEscaped(out, kept, false);
    if (kept.size() < value.size()) out += "...(" + std::to_string(value.size()) + " bytes)";
    return out;
}

std::size_t Log::AddSink(Sink sink) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    std::size_t id = st.nextId++;
    st.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(std::size_t id) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // Ids are handed out once each, so removing an unknown or already removed id changes nothing.
    std::erase_if(st.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStdout(bool on) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.toStdout = on;
}

// The sink keeps a pointer to this object, which is why copying is deleted. lines is declared
// before sinkId and so exists before the first line can arrive.
LogCapture::LogCapture()
    : sinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
          lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every line.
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
