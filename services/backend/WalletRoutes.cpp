/*
 * Connects the wallet's HTTP paths to Wallet. Each handler first resolves the account from the
 * request, so an unauthenticated call ends before any input is read. The two POST handlers pass
 * their booking to Idempotent::Book as a callback, which lets the booking and the request's
 * idempotency key share one transaction.
 */
#include "services/backend/WalletRoutes.h"

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Catalogue.h"
#include "services/backend/Envelope.h"
#include "services/backend/Idempotent.h"
#include "services/backend/RequestFields.h"

namespace services {

void WalletRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    const std::string base = "/api/v1/user/main-balance-transactions";
    server.Get(base + "/payment-method-details", [&ctx](const HttpRequest& req, HttpResponse& res) {
        // Called only for its check; the list is the same for every player.
        ctx.RequireAccount(req);
        Envelope::SendOk(res, ctx.wallet.PaymentMethods());
    });
    server.Post(base + "/deposit", [&ctx](const HttpRequest& req, HttpResponse& res) {
        Account account = ctx.RequireAccount(req);
        nlohmann::json body = RequestFields::Object(req);
        Idempotent::Book(ctx, req, res, account, [&] { return ctx.wallet.Deposit(account, body); });
        // Kept outside the callback because the settler should be told only after the deposit is
        // committed. If Book throws, this is not reached.
        ctx.wallet.DepositBooked();
    });
    server.Post(base + "/withdraw", [&ctx](const HttpRequest& req, HttpResponse& res) {
        Account account = ctx.RequireAccount(req);
        nlohmann::json body = RequestFields::Object(req);
        Idempotent::Book(ctx, req, res, account, [&] { return ctx.wallet.Withdraw(account, body); });
    });
    server.Get(base, [&ctx](const HttpRequest& req, HttpResponse& res) {
        Account account = ctx.RequireAccount(req);
        // Paged by key (before=<id>); a page number would make every deep page a scan.
        if (RequestFields::QueryInt(req, "page", 0, 0, 1000000) != 0) {
            throw ApiError::BadRequest("page the history with before=<id> (the nextBefore of the page before)");
        }
        // A size outside 1 to 200 is refused, not clamped.
        HistoryPage page{RequestFields::OptionalQueryInt(req, "before"), RequestFields::QueryInt(req, "size", 50, 1, 200)};
        Envelope::SendOk(res, ctx.wallet.Transactions(account, page));
    });
}

}  // namespace services
