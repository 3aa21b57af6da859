/*
 * Registers endpoints that let tests set a balance, change the served infos, read or clear the
 * request journal, plan failures and settle deposits early. The short handlers act on the
 * BackendContext directly, while SetBalance and PlanFault first check the body and throw ApiError
 * on bad values before they touch shared state. Successful calls are answered through
 * Envelope::SendOk.
 */
#include "services/backend/DevRoutes.h"

#include <cmath>

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"

namespace services {

void DevRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    // The handlers hold ctx by reference, so the context must outlive the router.
    server.Post("/dev/balance", [&ctx](const HttpRequest& req, HttpResponse& res) { SetBalance(ctx, req, res); });
    server.Post("/dev/infos", [&ctx](const HttpRequest& req, HttpResponse& res) {
        ctx.infos.Update(RequestFields::Object(req));
        Envelope::SendOk(res, ctx.infos.AllInfo());
    });
    server.Get("/dev/requests", [&ctx](const HttpRequest&, HttpResponse& res) {
        Envelope::SendOk(res, ctx.journal.ToJson());
    });
    server.Delete("/dev/requests", [&ctx](const HttpRequest&, HttpResponse& res) {
        ctx.journal.Clear();
        Envelope::SendOk(res, nullptr);
    });
    server.Post("/dev/fail", [&ctx](const HttpRequest& req, HttpResponse& res) { PlanFault(ctx, req, res); });
    server.Delete("/dev/fail", [&ctx](const HttpRequest&, HttpResponse& res) {
        ctx.faults.Clear();
        Envelope::SendOk(res, nullptr);
    });
    // Credits every pending deposit now, for tests that should not wait out the delay.
    server.Post("/dev/deposits/settle", [&ctx](const HttpRequest&, HttpResponse& res) {
        Envelope::SendOk(res, {{"settled", ctx.settler.SettleDue(INT64_MAX)}});
    });
}

void DevRoutes::SetBalance(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    nlohmann::json body = RequestFields::Object(req);
    std::string userId = RequestFields::String(body, "userId");
    auto amount = body.find("amount");
    // The order matters: the missing field is ruled out before amount is dereferenced, and the
    // type before it is read as a double. The upper limit keeps the conversion to cents in range,
    // as 1e15 * 100 is 1e17 and an int64 holds about 9.2e18.
    if (amount == body.end() || !amount->is_number() || amount->get<double>() < 0 ||
        amount->get<double>() > 1e15) {
        throw ApiError::BadRequest("amount must be a number from 0");
    }
    // Rounds rather than truncates, because most decimal fractions are inexact in binary: 0.29 *
    // 100.0 comes out just under 29 and would be cut to 28.
    std::int64_t cents = std::llround(amount->get<double>() * 100.0);
    if (!ctx.accounts.SetBalance(userId, cents)) {
        throw ApiError::NotFound("Unknown user: " + userId);
    }
    Envelope::SendOk(res, {{"userId", userId}, {"amount", Envelope::Money(cents)}});
}

void DevRoutes::PlanFault(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    nlohmann::json body = RequestFields::Object(req);
    Fault fault;
    // FaultPlan::Apply compares method and path exactly, so give the method in the request's own
    // letter case and the path decoded, without a query.
    fault.method = RequestFields::String(body, "method");
    fault.path = RequestFields::String(body, "path");
    fault.status = static_cast<int>(body.contains("status") ? RequestFields::Integer(body, "status") : 500);
    fault.times = static_cast<int>(body.contains("times") ? RequestFields::PositiveInt(body, "times") : 1);
    if (fault.status < 400 || fault.status > 599 || fault.path.empty() || fault.path[0] != '/') {
        throw ApiError::BadRequest("a fault needs a path from / and a status from 400 to 599");
    }
    ctx.faults.Add(std::move(fault));
    Envelope::SendOk(res, nullptr);
}

}  // namespace services
