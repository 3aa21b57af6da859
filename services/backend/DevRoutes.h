#pragma once
// The control API for tests, under "dev/", offered only with --dev-controls.
#include <httplib.h>

namespace services {

class BackendContext;

class DevRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);

private:
    static void SetBalance(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void PlanFault(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
};

}  // namespace services
