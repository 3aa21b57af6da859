#pragma once
// What every game connection of one server shares: the hub and the connection rules.
#include <chrono>
#include <cstddef>
#include <string>

namespace services {

class GameHub;

struct GameServerContext {
    GameHub& hub;
    std::string launchSecret;
    long long maxSignAgeSeconds = 0;
    bool devControls = false;
    // A peer that takes none of its messages for this long is closed (1008).
    std::chrono::milliseconds stallLimit{30000};
    // How much longer its close frame waits behind the unread bytes before the socket is cut.
    std::chrono::milliseconds stallGrace{5000};
};

}  // namespace services
