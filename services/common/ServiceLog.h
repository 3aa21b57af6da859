#pragma once
// The services' own log lines ("[INFO] text" etc. on standard output). The client embeds the
// services in-process and may silence them with SetQuiet so its own log stays readable.
#include <string_view>

namespace services {

class SLog {
public:
    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void SetQuiet(bool quiet);
    static bool Quiet();

private:
    static void Write(std::string_view prefix, std::string_view text);
};

}  // namespace services
