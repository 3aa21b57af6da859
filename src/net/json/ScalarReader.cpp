/*
 * Converts one JSON value to a C++ scalar, accepting numbers and booleans given as text as well.
 * Both integer widths go through Integer, which picks a route by the JSON type; each route checks
 * the range before it narrows. Float builds on Double, and text for either is parsed by
 * ParseDouble. Whatever does not fit ends in a ReadError without a path, which the callers add on
 * the way out.
 */
#include "net/json/ScalarReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "net/json/ReadError.h"

namespace net::json {
namespace {

using Json = nlohmann::json;

// The value as it appears in error messages: JSON text, so strings keep their quotes, cut to 40
// bytes plus "...". Broken UTF-8 is replaced, since a throw from dump here would hide the real
// problem.
std::string Shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t limit = 40;
    return text.size() > limit ? text.substr(0, limit) + "..." : text;
}

template <class I>
I Checked(std::int64_t value, const Json& source, const char* name) {
    if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
        throw ReadError(Shown(source) + " does not fit " + name);
    return static_cast<I>(value);
}

template <class I>
I FromDouble(double value, const Json& source, const char* name) {
    if (!std::isfinite(value)) throw ReadError(Shown(source) + " is not a number");
    // 3.0 is taken as 3, while 3.5 is refused instead of being rounded.
    if (std::trunc(value) != value) throw ReadError(Shown(source) + " is not a whole number for " + name);
    // The upper bound of int64 is not a double; 2^63 is the first value past it.
    constexpr double upper = -static_cast<double>(std::numeric_limits<I>::min());
    // The range is checked before the cast because converting a double outside the target's range
    // is undefined. For int32, upper is 2147483648.0, so 2147483647.0 passes and 2147483648.0 does
    // not.
    if (value < static_cast<double>(std::numeric_limits<I>::min()) || value >= upper)
        throw ReadError(Shown(source) + " does not fit " + name);
    return static_cast<I>(value);
}

// A whole text that reads as a number; text with anything else around it does not.
bool ParseDouble(std::string_view text, double& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars skips no leading blanks and may stop early, so the end is compared to refuse
    // "12abc". It also accepts "inf" and "nan", which isfinite turns away.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Tries the text as an integer first, because going through a double would lose digits:
// "9007199254740993" stays exact here but would become 9007199254740992. Text such as "1e3" stops
// that attempt at the "e" and is then read as a double, giving 1000.
template <class I>
I FromText(const Json& source, const char* name) {
    const auto& text = source.get_ref<const Json::string_t&>();
    std::int64_t whole = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty())
        return Checked<I>(whole, source, name);
    // An integer too long for int64 is reported as out of range at once; the double route could
    // only round it.
    if (error == std::errc::result_out_of_range) throw ReadError(Shown(source) + " does not fit " + name);
    double number = 0;
    if (!ParseDouble(text, number)) throw ReadError("text " + Shown(source) + " is not a number");
    return FromDouble<I>(number, source, name);
}

template <class I>
I Integer(const Json& value, const char* name) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return Checked<I>(value.get<std::int64_t>(), value, name);
        case Json::value_t::number_unsigned:
            // Compared as unsigned, before any cast: 18446744073709551615 turned into int64 first
            // would be -1 and pass as a valid number.
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                throw ReadError(Shown(value) + " does not fit " + name);
            return static_cast<I>(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return FromDouble<I>(value.get<double>(), value, name);
        case Json::value_t::string:
            return FromText<I>(value, name);
        default:
            ScalarReader::Mismatch(name, value);
    }
}

}  // namespace

void ScalarReader::Mismatch(const char* expected, const Json& value) {
    throw ReadError(std::string("expected ") + expected + ", got " + value.type_name());
}

std::int32_t ScalarReader::Int32(const Json& value) { return Integer<std::int32_t>(value, "int32"); }

std::int64_t ScalarReader::Int64(const Json& value) { return Integer<std::int64_t>(value, "int64"); }

// Takes every JSON number, so integers beyond 2^53 may be rounded to the nearest double.
double ScalarReader::Double(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) Mismatch("a number", value);
    double number = 0;
    if (!ParseDouble(value.get_ref<const Json::string_t&>(), number))
        throw ReadError("text " + Shown(value) + " is not a number");
    return number;
}

float ScalarReader::Float(const Json& value) {
    double number = Double(value);
    // Checked while still a double: 1e39 is refused, whereas a value that merely has too many
    // digits is rounded by the cast.
    if (std::fabs(number) > std::numeric_limits<float>::max()) throw ReadError(Shown(value) + " does not fit float");
    return static_cast<float>(number);
}

bool ScalarReader::Bool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Zero is false and other whole numbers are true. An unsigned value above the int64 range
    // wraps but cannot become zero. Fractional numbers are refused, even 1.0.
    if (value.type() == Json::value_t::number_integer || value.type() == Json::value_t::number_unsigned)
        return value.get<std::int64_t>() != 0;
    if (!value.is_string()) Mismatch("a boolean", value);
    const auto& text = value.get_ref<const Json::string_t&>();
    // Setting bit 0x20 lowers an ASCII capital, so "TRUE" matches "true". The words compared must
    // be lower-case letters for this to hold.
    auto is = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw ReadError("text " + Shown(value) + " is not a boolean");
}

DateTime ScalarReader::Date(const Json& value) {
    if (!value.is_string()) Mismatch("an ISO 8601 date-time", value);
    auto parsed = DateTime::Parse(value.get_ref<const Json::string_t&>());
    if (!parsed) throw ReadError(Shown(value) + " is not an ISO 8601 date-time");
    return *parsed;
}

std::string ScalarReader::StringFromNonString(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::boolean:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // The text comes from the parsed value, not the original spelling, so 1.50 becomes
            // "1.5".
            return value.dump();
        default:
            Mismatch("a string", value);
    }
}

}  // namespace net::json
