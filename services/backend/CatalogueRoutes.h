#pragma once
// Products, games and the pictures they link to.
#include <httplib.h>

namespace services {

class BackendContext;

class CatalogueRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);

private:
    static void Products(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void Games(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void ProductPicture(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void GamePicture(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
};

}  // namespace services
