#pragma once
// The control API for tests, under "dev/", offered only with --dev-controls.
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class DevRoutes {
public:
    static void Add(HttpRouter& server, BackendContext& ctx);

private:
    static void SetBalance(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void PlanFault(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
};

}  // namespace services
