// The backend's request bodies as its routes read them: one JSON object, then typed fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/backend/ApiError.h"
#include "services/backend/RequestFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    httplib::Request req;
    req.body.assign(reinterpret_cast<const char*>(data), size);
    try {
        nlohmann::json body = services::RequestFields::Object(req);
        for (const char* key : {"amount", "paymentMethodDetailId", "paymentMethodId", "gameCode", "method", "path", "times", "userId"}) {
            try { (void)services::RequestFields::PositiveInt(body, key); } catch (const services::ApiError&) {}
            try { (void)services::RequestFields::Integer(body, key); } catch (const services::ApiError&) {}
            try { (void)services::RequestFields::String(body, key); } catch (const services::ApiError&) {}
        }
    } catch (const services::ApiError&) {
    }
    return 0;
}
