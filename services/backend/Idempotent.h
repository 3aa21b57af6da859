#pragma once
// Routes whose request must take effect once however often it arrives. A request with an
// Idempotency-Key is answered, on every repeat, with its first answer.
#include <functional>
#include <nlohmann/json.hpp>

#include "services/backend/AccountStore.h"
#include "services/backend/HttpRequest.h"
#include "services/backend/HttpResponse.h"

namespace services {

class BackendContext;

class Idempotent {
public:
    // A money move: `move` books under the database's mutex inside an open transaction and
    // returns the answer's data; the key and the answer are stored in that same transaction, so
    // the booking and its key commit together or not at all. A refusal (ApiError) undoes the
    // move and is stored as the key's answer too.
    static void Book(BackendContext& ctx, const HttpRequest& req, HttpResponse& res, const Account& account,
                     const std::function<nlohmann::ordered_json()>& move);

    // A request that moves no money but hands out something a repeat must get again (a signed
    // launch): `handler` answers without the database's mutex; the first answer stored wins,
    // and every caller gets it.
    static void Answer(BackendContext& ctx, const HttpRequest& req, HttpResponse& res, const Account& account,
                       const std::function<void(HttpResponse&)>& handler);
};

}  // namespace services
