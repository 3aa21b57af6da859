#pragma once
// Outside-game launches and the game pages they open: the launch answers with the page's
// address carrying a launch token; the page and its bets accept only that token.
#include <httplib.h>

namespace services {

class BackendContext;

class GamePageRoutes {
public:
    static void Add(httplib::Server& server, BackendContext& ctx);

private:
    static void Launch(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void PlayPage(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
    static void Bet(BackendContext& ctx, const httplib::Request& req, httplib::Response& res);
};

}  // namespace services
