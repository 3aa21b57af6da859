#pragma once
// Reading request bodies and queries strictly: a wrong type or a missing member is an
// ApiError(400), never a guess.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/backend/HttpRequest.h"

namespace services {

class RequestFields {
public:
    // The body as one JSON object.
    static nlohmann::json Object(const HttpRequest& req);
    // A JSON integer (not 5000.0, not "5000") within 1 .. 2^31-1.
    static std::int64_t PositiveInt(const nlohmann::json& body, const char* key);
    static std::int64_t Integer(const nlohmann::json& body, const char* key);
    // Text of at most maxChars characters (UTF-8 code points); longer is refused, not cut.
    static constexpr std::size_t kMaxTextChars = 128;
    static std::string String(const nlohmann::json& body, const char* key, std::size_t maxChars = kMaxTextChars);
    // A decimal query parameter; the fallback when absent or empty.
    static std::int64_t QueryInt(const HttpRequest& req, const char* key, std::int64_t fallback,
                                 std::int64_t low, std::int64_t high);
    // A decimal query parameter that may be absent or empty.
    static std::optional<std::int64_t> OptionalQueryInt(const HttpRequest& req, const char* key);
    static std::string QueryText(const HttpRequest& req, const char* key);
};

}  // namespace services
