#pragma once
// Products, games, outside-game launches, and the pictures and game pages they link to.
#include <httplib.h>

namespace services {

class BackendContext;

class CatalogueRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);

private:
    static void Products(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void Games(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void Launch(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void ProductPicture(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void GamePicture(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void PlayPage(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
};

}  // namespace services
