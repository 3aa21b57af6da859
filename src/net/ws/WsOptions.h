#pragma once
// Settings of the WebSocket client.
#include <cstddef>
#include <string>

namespace net {

struct WsOptions {
    std::string caFile;  // extra trusted CA file; empty = system store only
    double connectTimeoutSeconds = 10;
    double handshakeTimeoutSeconds = 10;
    // A longer incoming message fails the connection rather than growing without bound.
    std::size_t maxMessageBytes = 4 << 20;
};

}  // namespace net
