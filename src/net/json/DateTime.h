#pragma once
// A date-time as the backend writes it: ISO 8601, with an optional fraction and zone. The
// wall-clock fields are kept as written; the zone, when there is one, is kept beside them.
#include <optional>
#include <string>
#include <string_view>

namespace net::json {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;
    std::optional<int> offsetMinutes;  // absent: no zone given; 0 with "Z"

    // "2025-03-05", "2025-03-05T14:07:09", "2025-03-05 14:07:09.123", "...Z", "...+06:30",
    // "...+0630", "...+06". Calendar and clock ranges are checked.
    static std::optional<DateTime> Parse(std::string_view text);

    // The ISO 8601 form, fraction and zone included when present.
    std::string ToIso() const;
    // "yyyy-MM-dd HH:mm:ss" of the wall-clock fields.
    std::string ToDisplayText() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace net::json
