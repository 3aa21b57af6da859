#pragma once
// Outside-game launches and the game pages they open: the launch answers with the page's
// address carrying a launch token; the page and its bets accept only that token.
#include "services/backend/HttpRouter.h"

namespace services {

class BackendContext;

class GamePageRoutes {
public:
    static void Add(HttpRouter& server, BackendContext& ctx);

private:
    static void Launch(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void PlayPage(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
    static void Bet(BackendContext& ctx, const HttpRequest& req, HttpResponse& res);
};

}  // namespace services
