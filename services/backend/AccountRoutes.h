#pragma once
// Registration, profile, lobby infos and the signed launch of the in-house slot.
#include <httplib.h>

namespace services {

class BackendContext;

class AccountRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);

private:
    static void Register(BackendContext& ctx, httplib::Response& res);
    static void Me(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void Infos(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void SlotLaunch(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
};

}  // namespace services
