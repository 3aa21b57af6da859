#pragma once
// Wall-clock helpers: Unix milliseconds, and the ISO 8601 text the API writes
// ("2025-03-05T14:07:09", UTC, no zone suffix, as the client shows it as written).
#include <cstdint>
#include <string>

namespace services {

class TimeText {
public:
    static std::int64_t NowMs();
    static std::int64_t NowSeconds();
    static std::string Iso(std::int64_t unixMs);
    static std::string NowIso() { return Iso(NowMs()); }
};

}  // namespace services
