/*
 * Opens anonymous accounts, shows callers their profile and the lobby infos, and signs slot
 * launches. The handlers capture the context by reference, so it must outlive the router they are
 * added to. All but registration go through RequireAccount, and a refusal leaves as a thrown
 * ApiError, not as a response written here.
 */
#include "services/backend/AccountRoutes.h"

#include "services/backend/ApiError.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/Idempotent.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"
#include "services/common/LaunchNonces.h"
#include "services/common/LaunchSigner.h"
#include "services/common/ServiceDb.h"

namespace services {

void AccountRoutes::Add(HttpRouter& server, BackendContext& ctx) {
    // Whatever body comes is ignored.
    server.Post("/api/v1/user/auth/register", [&ctx](const HttpRequest& req, HttpResponse& res) { Register(ctx, req, res); });
    server.Get("/api/v1/user/auth/me",
               [&ctx](const HttpRequest& req, HttpResponse& res) { Me(ctx, req, res); });
    server.Get("/api/v1/user/infos",
               [&ctx](const HttpRequest& req, HttpResponse& res) { Infos(ctx, req, res); });
    // A repeated launch (same Idempotency-Key) gets the entry signed the first time.
    server.Post("/api/v1/user/operators/aos/launch-game", [&ctx](const HttpRequest& req, HttpResponse& res) {
        // The account is looked up while the arguments are built, so a bad token throws 401 before
        // Idempotent::Answer starts. SlotLaunch then looks the caller up again for itself.
        Idempotent::Answer(ctx, req, res, ctx.RequireAccount(req), [&](HttpResponse& out) { SlotLaunch(ctx, req, out); });
    });
}

void AccountRoutes::Register(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    // Asked before the store is touched, so a refused address uses up no user number and adds no
    // row.
    if (!ctx.registrations.Allow(req.remoteAddress)) {
        throw ApiError(429, "TOO_MANY_REQUESTS", "Too many new accounts from this address, try again later");
    }
    NewAccount created = ctx.accounts.Register();
    // The plain token goes out here only: the store keeps its hash, so a lost token cannot be read
    // back.
    Envelope::SendOk(res, {{"token", created.token},
                           {"tokenExpiredAt", nullptr},
                           {"refreshToken", nullptr},
                           {"refreshTokenExpiredAt", nullptr}});
}

void AccountRoutes::Me(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    Account account = ctx.RequireAccount(req);
    Envelope::SendOk(res, {{"id", account.id},
                           {"username", account.username},
                           {"phoneNumber", nullptr},
                           {"status", "ACTIVE"},
                           {"role", "USER"},
                           {"amount", Envelope::Money(account.balanceCents)},
                           {"totalBetAmount", 0},
                           {"totalPrizeAmount", 0}});
}

void AccountRoutes::Infos(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    // Called for its throw alone; the infos do not depend on the account.
    ctx.RequireAccount(req);
    Envelope::SendOk(res, ctx.infos.AllInfo());
}

void AccountRoutes::SlotLaunch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res) {
    Account account = ctx.RequireAccount(req);
    RequestFields::Object(req);
    // One reading is both signed and sent, so the two agree. It is in seconds, while the nonce is
    // issued with milliseconds.
    std::int64_t time = TimeText::NowSeconds();
    // A nonce of its own binds the signature to one connection, soon after this launch.
    std::string nonce;
    {
        // Held for the shared connection only; signing follows once the lock is released.
        std::lock_guard lock(ctx.db.Mutex());
        nonce = LaunchNonces::Issue(ctx.db.Handle(), account.id, TimeText::NowMs());
    }
    std::string sign = SignLaunch(ctx.options.launchSecret, account.id, std::to_string(time), nonce);
    Envelope::Send(res, 200, Envelope::LaunchOk({{"userId", account.id}, {"sign", sign}, {"time", time}}));
}

}  // namespace services
