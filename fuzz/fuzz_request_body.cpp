// The backend's requests as its routes read them: the target (path and query, up to the
// first line break) and the body (the rest) as one JSON object, then typed fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "services/backend/ApiError.h"
#include "services/backend/HttpRequest.h"
#include "services/backend/RequestFields.h"

namespace {

constexpr const char* bodyKeys[] = {"amount", "paymentMethodDetailId", "paymentMethodId", "gameCode", "method", "path",
                                    "times", "userId", "accountName", "accountNumber", "transactionCode", "bankName"};

void ReadQuery(const services::HttpRequest& req) {
    for (const char* key : {"page", "size", "gameTypeId", "productId"}) {
        try {
            (void)services::RequestFields::QueryInt(req, key, 0, 0, 1000000);
        } catch (const services::ApiError&) {
        }
        (void)services::RequestFields::QueryText(req, key);
    }
}

void ReadBody(const services::HttpRequest& req) {
    nlohmann::json body;
    try {
        body = services::RequestFields::Object(req);
    } catch (const services::ApiError&) {
        return;
    }
    for (const char* key : bodyKeys) {
        try { (void)services::RequestFields::PositiveInt(body, key); } catch (const services::ApiError&) {}
        try { (void)services::RequestFields::Integer(body, key); } catch (const services::ApiError&) {}
        try {
            std::string text = services::RequestFields::String(body, key);
            // Refused when longer, never cut: what passes is within the limit (UTF-8 code points).
            FUZZ_CHECK(text.size() <= 4 * services::RequestFields::kMaxTextChars);
        } catch (const services::ApiError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\n');
    services::HttpRequest req;
    if (cut != std::string_view::npos) {
        if (req.SetTarget(input.substr(0, cut))) ReadQuery(req);
        req.body.assign(input.substr(cut + 1));
    } else {
        req.body.assign(input);
    }
    ReadBody(req);
    return 0;
}
