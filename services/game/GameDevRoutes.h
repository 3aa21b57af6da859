#pragma once
// Test controls of the game server, served on its own port when dev controls are on.
// All are POST with a JSON body (or none) and answer {"ok":true,...} or {"error":"..."}:
//   /dev/next-outcome  {"grid":[[5 ids]... 5 reels], "payout"?, "freeGames"?:[...], "userId"?}
//                      forces the next spin of that user (or of anyone): the grid and free
//                      games given, rated by the maths unless a payout is given; without
//                      "freeGames" the grid's scatters award drawn free games as usual
//   /dev/silent        {"on":true|false}  spin requests are received but never answered
//   /dev/close         closes every open game connection
//   /dev/malformed     {"text":"..."}     sends this raw text to every connection
//   /dev/error         {"message":"..."}  sends an error report to every connection
//   /dev/balance-update                   pushes each connection its balance now
#include <string>

namespace services {

class GameHub;

struct DevReply {
    int status = 200;
    std::string body;
};

class GameDevRoutes {
public:
    static bool Handles(const std::string& path);
    static DevReply Handle(GameHub& hub, const std::string& method, const std::string& path,
                           const std::string& body);
};

}  // namespace services
