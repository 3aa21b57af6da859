/*
 * Turns request bodies and query parameters into checked values, throwing ApiError at the first
 * one that does not fit. A handler parses the body once through Object and hands the resulting
 * JSON to the typed getters, while the query getters read the request itself. PositiveInt builds
 * on Integer and QueryInt on OptionalQueryInt, so the narrower check adds a range to the type
 * check beneath it.
 */
#include "services/backend/RequestFields.h"

#include <charconv>
#include <limits>

#include "services/backend/ApiError.h"

namespace services {
namespace {

// The whole text must be one number: "12a" stops at the a, so ptr is not end and it is refused. A
// minus sign is accepted; a plus sign, leading spaces and values beyond 64 bits are not.
std::optional<std::int64_t> ParseDecimal(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Continuation bytes (10xxxxxx) do not start a character.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // "é" is the bytes C3 A9: C3 counts, A9 is a continuation byte, so the text is one
        // character long.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

}  // namespace

nlohmann::json RequestFields::Object(const HttpRequest& req) {
    // With exceptions off, malformed JSON comes back as a discarded value and gets the same 400 as
    // an array or a bare number.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw ApiError::BadRequest("Request body must be a JSON object");
    }
    return body;
}

std::int64_t RequestFields::Integer(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) {
        throw ApiError::BadRequest(std::string(key) + " must be a whole number");
    }
    // The parser keeps non-negative integers as unsigned, so 9223372036854775808 gets this far and
    // would turn negative in the signed read below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        throw ApiError::BadRequest(std::string(key) + " is out of range");
    }
    return it->get<std::int64_t>();
}

std::int64_t RequestFields::PositiveInt(const nlohmann::json& body, const char* key) {
    std::int64_t value = Integer(body, key);
    if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) {
        throw ApiError::BadRequest(std::string(key) + " must be between 1 and 2147483647");
    }
    return value;
}

std::string RequestFields::String(const nlohmann::json& body, const char* key, std::size_t maxChars) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) {
        throw ApiError::BadRequest(std::string(key) + " must be a string");
    }
    const std::string& text = it->get_ref<const std::string&>();
    if (CodePoints(text) > maxChars) {
        throw ApiError(400, "TEXT_TOO_LONG", std::string(key) + " must be at most " + std::to_string(maxChars) + " characters");
    }
    return text;
}

std::int64_t RequestFields::QueryInt(const HttpRequest& req, const char* key,
                                     std::int64_t fallback, std::int64_t low, std::int64_t high) {
    std::optional<std::int64_t> value = OptionalQueryInt(req, key);
    if (!value) {
        return fallback;
    }
    // Both bounds are allowed values. The fallback has already been returned above without this
    // check.
    if (*value < low || *value > high) {
        throw ApiError::BadRequest(std::string(key) + " must be between " + std::to_string(low) +
                                   " and " + std::to_string(high));
    }
    return *value;
}

std::optional<std::int64_t> RequestFields::OptionalQueryInt(const HttpRequest& req, const char* key) {
    std::string text = QueryText(req, key);
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<std::int64_t> value = ParseDecimal(text);
    if (!value) {
        throw ApiError::BadRequest(std::string(key) + " must be a whole number");
    }
    return value;
}

std::string RequestFields::QueryText(const HttpRequest& req, const char* key) {
    return req.Param(key);
}

}  // namespace services
