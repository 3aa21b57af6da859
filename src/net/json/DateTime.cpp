/*
 * Parses date-time text strictly from left to right and writes it back. The parsing helpers share
 * the cursor "at" and move it past what they accept; the first failure makes Parse drop the partly
 * filled result. The whole text must be used up, so trailing characters are an error. No time is
 * converted between zones: the offset is checked and carried along.
 */
#include "net/json/DateTime.h"

#include <cstdio>
#include <cstdlib>

namespace net::json {
namespace {

// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    // On failure neither the cursor nor the output changes. The width is exact, so "2025-3-05"
    // fails when the month is read as "3-".
    if (at + digits > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// The month indexes the table, so it must be 1 to 12. By the century rule 2000 is a leap year and
// 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool ParseDate(std::string_view text, std::size_t& at, DateTime& out) {
    if (!Digits(text, at, 4, out.year) || !Expect(text, at, '-') || !Digits(text, at, 2, out.month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, out.day))
        return false;
    // The month range is tested before DaysInMonth is called, which keeps its index within the
    // table.
    return out.year >= 1 && out.month >= 1 && out.month <= 12 && out.day >= 1 &&
           out.day <= DaysInMonth(out.year, out.month);
}

bool ParseFraction(std::string_view text, std::size_t& at, DateTime& out) {
    if (at >= text.size() || text[at] != '.') return true;
    ++at;
    std::size_t start = at;
    int scale = 100000000;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // ".123" adds 100000000, 20000000 and 3000000. After nine digits the scale is 0, so
        // further ones add nothing.
        out.nanosecond += (text[at] - '0') * scale;  // digits past nanoseconds are dropped
        scale /= 10;
        ++at;
    }
    // A dot with no digit after it is an error, while a missing fraction is fine.
    return at > start;
}

bool ParseTime(std::string_view text, std::size_t& at, DateTime& out) {
    if (!Digits(text, at, 2, out.hour) || !Expect(text, at, ':') || !Digits(text, at, 2, out.minute)) return false;
    // Seconds are optional, so "14:07" is accepted with second 0; a fraction is read only after
    // seconds.
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!Digits(text, at, 2, out.second) || !ParseFraction(text, at, out)) return false;
    }
    // A leap second ("23:59:60") and "24:00" are both refused.
    return out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

bool ParseZone(std::string_view text, std::size_t& at, DateTime& out) {
    if (at == text.size()) return true;
    if (text[at] == 'Z') {
        ++at;
        out.offsetMinutes = 0;
        return true;
    }
    if (text[at] != '+' && text[at] != '-') return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int hours = 0;
    int minutes = 0;
    if (!Digits(text, at, 2, hours)) return false;
    if (at < text.size()) {
        // The colon is optional, but once something follows the hours two minute digits are
        // required: "+06:" fails.
        if (text[at] == ':') ++at;
        if (!Digits(text, at, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
    out.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime out;
    std::size_t at = 0;
    if (!ParseDate(text, at, out)) return std::nullopt;
    // A date alone is complete: midnight, with no zone.
    if (at == text.size()) return out;
    if (text[at] != 'T' && text[at] != ' ') return std::nullopt;
    ++at;
    if (!ParseTime(text, at, out) || !ParseZone(text, at, out) || at != text.size()) return std::nullopt;
    return out;
}

std::string DateTime::ToDisplayText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

std::string DateTime::ToIso() const {
    std::string out = ToDisplayText();
    // Index 10 is the space after a date with a four-digit year.
    out[10] = 'T';
    if (nanosecond > 0) {
        char fraction[16];
        // 123000000 is padded to ".123000000" and trimmed to ".123". Since the value is above
        // zero, trimming stops at a digit before it reaches the dot.
        std::snprintf(fraction, sizeof fraction, ".%09d", nanosecond);
        std::string digits = fraction;
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    if (!offsetMinutes) return out;
    // A zero offset is written as "Z", so text that came with "+00:00" is not reproduced
    // literally.
    if (*offsetMinutes == 0) return out + "Z";
    // Splitting the absolute value keeps the sign out of both parts: -210 gives 3 and 30, written
    // "-03:30".
    int minutes = std::abs(*offsetMinutes);
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", *offsetMinutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return out + zone;
}

}  // namespace net::json
