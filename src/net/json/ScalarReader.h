#pragma once
// The reading rules of single JSON values into member types. Each throws ReadError when the
// value does not fit: null for a number, boolean or date-time, text that is not a number, a
// fraction for a whole number, a number outside the member's range, a malformed date-time.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "net/json/DateTime.h"

namespace net::json {

class ScalarReader {
public:
    static std::int32_t Int32(const nlohmann::json& value);
    static std::int64_t Int64(const nlohmann::json& value);
    static double Double(const nlohmann::json& value);
    static float Float(const nlohmann::json& value);
    static bool Bool(const nlohmann::json& value);
    static DateTime Date(const nlohmann::json& value);
    // Text, or the JSON text of a number or boolean; null leaves the string empty.
    static std::string StringFromNonString(const nlohmann::json& value);
    [[noreturn]] static void Mismatch(const char* expected, const nlohmann::json& value);
};

}  // namespace net::json
