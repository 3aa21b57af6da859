#pragma once
// The API envelope around every answer, and writing it into a response.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/HttpResponse.h"

namespace services {

class Envelope {
public:
    using Json = nlohmann::ordered_json;

    // {timestamp, errorCode, data, message}
    static Json Ok(Json data);
    static Json Failure(const std::string& errorCode, const std::string& message);
    // The signed slot launch's variant: {success, data, message, timestamp}.
    static Json LaunchOk(Json data);

    // The body's text as sent.
    static std::string Text(const Json& body);
    static void Send(HttpResponse& res, int status, const Json& body);
    static void SendOk(HttpResponse& res, Json data) { Send(res, 200, Ok(std::move(data))); }
    static void SendFailure(HttpResponse& res, int status, const std::string& errorCode,
                            const std::string& message);

    // Balances are whole cents in the database and plain numbers on the wire.
    static Json Money(std::int64_t cents);
};

}  // namespace services
