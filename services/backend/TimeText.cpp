/*
 * Reads the system clock and formats Unix milliseconds as UTC text.
 */
#include "services/backend/TimeText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace services {

std::int64_t TimeText::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t TimeText::NowSeconds() { return NowMs() / 1000; }

std::string TimeText::Iso(std::int64_t unixMs) {
    // Drops the milliseconds: 1741183629999 gives "2025-03-05T14:07:09".
    std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm parts{};
    // gmtime_r fills the local struct, so threads share no buffer.
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace services
