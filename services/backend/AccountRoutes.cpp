#include "services/backend/AccountRoutes.h"

#include "services/backend/BackendContext.h"
#include "services/backend/Envelope.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"
#include "services/common/LaunchSigner.h"

namespace services {

void AccountRoutes::Add(httplib::Server& server, BackendContext& ctx) {
    // A content-reader handler, so a body-less POST without Content-Length is accepted too;
    // whatever body comes is read and ignored, which keeps the connection usable.
    server.Post("/api/v1/user/auth/register",
                [&ctx](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& reader) {
                    reader([](const char*, size_t) { return true; });
                    Register(ctx, res);
                });
    server.Get("/api/v1/user/auth/me",
               [&ctx](const httplib::Request& req, httplib::Response& res) { Me(ctx, req, res); });
    server.Get("/api/v1/user/infos",
               [&ctx](const httplib::Request& req, httplib::Response& res) { Infos(ctx, req, res); });
    server.Post("/api/v1/user/operators/aos/launch-game",
                [&ctx](const httplib::Request& req, httplib::Response& res) { SlotLaunch(ctx, req, res); });
}

void AccountRoutes::Register(BackendContext& ctx, httplib::Response& res) {
    NewAccount created = ctx.accounts.Register();
    Envelope::SendOk(res, {{"token", created.token},
                           {"tokenExpiredAt", nullptr},
                           {"refreshToken", nullptr},
                           {"refreshTokenExpiredAt", nullptr}});
}

void AccountRoutes::Me(BackendContext& ctx, const httplib::Request& req, httplib::Response& res) {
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

void AccountRoutes::Infos(BackendContext& ctx, const httplib::Request& req, httplib::Response& res) {
    ctx.RequireAccount(req);
    Envelope::SendOk(res, ctx.infos.AllInfo());
}

void AccountRoutes::SlotLaunch(BackendContext& ctx, const httplib::Request& req, httplib::Response& res) {
    Account account = ctx.RequireAccount(req);
    RequestFields::Object(req);
    std::int64_t time = TimeText::NowSeconds();
    std::string sign = SignLaunch(ctx.options.launchSecret, account.id, std::to_string(time));
    Envelope::Send(res, 200, Envelope::LaunchOk({{"userId", account.id}, {"sign", sign}, {"time", time}}));
}

}  // namespace services
