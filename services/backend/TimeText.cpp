/*
 * Reads the system clock as Unix time and formats such a count as UTC calendar text, by splitting
 * it into a day and the time since that day's midnight.
 */
#include "services/backend/TimeText.h"

#include <chrono>
#include <cstdio>

namespace services {

std::int64_t TimeText::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t TimeText::NowSeconds() { return NowMs() / 1000; }

std::string TimeText::Iso(std::int64_t unixMs) {
    // Civil time from 64-bit milliseconds, without time_t: a 32-bit time_t (armhf, 32-bit
    // Android) ends in January 2038.
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(unixMs)};
    // Rounding down keeps the time of day non-negative before 1970 as well: -1 ms gives the day
    // 1969-12-31 and the time 23:59:59.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(at - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace services
