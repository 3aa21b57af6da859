#pragma once
// The services' own log lines ("[INFO] text" etc. on standard output). The client embeds the
// services in-process and may silence them with SetQuiet so its own log stays readable.
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

class SLog {
public:
    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void SetQuiet(bool quiet);
    static bool Quiet();

    // A value from outside (a request path, a player's event name or user id) as it may go
    // into a line: at most `limit` bytes, the cut marked with the length it had, and control
    // characters escaped like the rest of the line (see Write), so no value can end a line
    // and forge the next.
    static constexpr std::size_t kOutsideLimit = 200;
    static std::string Outside(std::string_view value, std::size_t limit = kOutsideLimit);

private:
    // Control characters (C0, DEL, C1, the Unicode line and paragraph separators) are
    // written as escapes ("\n", "\x1b", "\u2028"): one call, one line.
    static void Write(std::string_view prefix, std::string_view text);
};

}  // namespace services
