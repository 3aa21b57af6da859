/*
 * Add is the single entry point: it registers the private handlers, which share one signature and
 * receive everything they need through the context.
 */
#pragma once
// Products, games, outside-game launches, and the pictures and game pages they link to.
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class CatalogueRoutes {
public:
    // Call it while setting up the router. The registered handlers keep a reference to ctx, so it
    // must outlive them.
    static void Add(HttpRouter& server, BackendContext& ctx);

private:
    static void Products(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void Games(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void Launch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void ProductPicture(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void GamePicture(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void PlayPage(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
};

}  // namespace services
