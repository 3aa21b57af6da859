#pragma once
// Registration, profile, lobby infos and the signed launch of the in-house slot.
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class AccountRoutes {
public:
    static void Add(HttpRouter& server, BackendContext& ctx);

private:
    static void Register(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void Me(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void Infos(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void SlotLaunch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
};

}  // namespace services
