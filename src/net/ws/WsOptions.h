#pragma once
// Settings of the WebSocket client.
#include <cstddef>
#include <functional>
#include <string>

namespace net {

struct WsOptions {
    std::string caFile;  // extra trusted CA file; empty = system store only
    double connectTimeoutSeconds = 10;
    double handshakeTimeoutSeconds = 10;
    // An open connection with nothing received for this long is lost. Pings go out after
    // half of it, so a live but quiet server answers in time; a silently dropped link is
    // noticed without waiting for an unanswered request.
    double idleTimeoutSeconds = 20;
    // Offer permessage-deflate; used when the server takes it (players pay for mobile data:
    // a spin's answer shrinks by about a third).
    bool deflate = true;
    // A longer incoming message fails the connection rather than growing without bound.
    std::size_t maxMessageBytes = 4 << 20;
    // Called on the IO thread after each queued event, so that a sleeping main loop wakes to
    // take it. Must be thread-safe and quick.
    std::function<void()> wakeUp;
};

}  // namespace net
