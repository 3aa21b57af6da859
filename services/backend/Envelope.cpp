#include "services/backend/Envelope.h"

#include "services/backend/TimeText.h"

namespace services {

Envelope::Json Envelope::Ok(Json data) {
    Json body;
    body["timestamp"] = TimeText::NowIso();
    body["errorCode"] = "";
    body["data"] = std::move(data);
    body["message"] = "Success";
    return body;
}

Envelope::Json Envelope::Failure(const std::string& errorCode, const std::string& message) {
    Json body;
    body["timestamp"] = TimeText::NowIso();
    body["errorCode"] = errorCode;
    body["data"] = nullptr;
    body["message"] = message;
    return body;
}

Envelope::Json Envelope::LaunchOk(Json data) {
    Json body;
    body["success"] = true;
    body["data"] = std::move(data);
    body["message"] = "Success";
    body["timestamp"] = TimeText::NowIso();
    return body;
}

// Replace rather than error: outside text (a game name, an announcement) must never turn an
// answer into a 500.
std::string Envelope::Text(const Json& body) { return body.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Envelope::Send(HttpResponse& res, int status, const Json& body) {
    res.status = status;
    res.SetContent(Text(body), "application/json");
}

void Envelope::SendFailure(HttpResponse& res, int status, const std::string& errorCode,
                           const std::string& message) {
    Send(res, status, Failure(errorCode, message));
}

Envelope::Json Envelope::Money(std::int64_t cents) {
    // Whole amounts stay integers so they print without a fraction: 1200 cents gives 12, while
    // 1250 gives 12.5. The division to double happens only here, at output.
    if (cents % 100 == 0) {
        return cents / 100;
    }
    return static_cast<double>(cents) / 100.0;
}

}  // namespace services
