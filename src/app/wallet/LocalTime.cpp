#include "app/wallet/LocalTime.h"

#include <ctime>

std::string LocalTimeText(const net::json::DateTime& time) {
    std::tm utc{};
    utc.tm_year = time.year - 1900;
    utc.tm_mon = time.month - 1;
    utc.tm_mday = time.day;
    utc.tm_hour = time.hour;
    utc.tm_min = time.minute;
    utc.tm_sec = time.second;
    std::time_t seconds = timegm(&utc) - static_cast<std::time_t>(time.offsetMinutes.value_or(0)) * 60;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return time.ToDisplayText();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
