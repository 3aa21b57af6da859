#pragma once
// A game-server player whose socket takes in almost nothing, so the server's answers back up
// quickly: for the stall limits. Beast stays in StuckClient.cpp.
#include <chrono>
#include <memory>
#include <string>

namespace services::testing {

class StuckClient {
public:
    // Connects to 127.0.0.1:port and opens the WebSocket at target ("/ws?userId=...").
    StuckClient(int port, const std::string& target);
    ~StuckClient();
    StuckClient(const StuckClient&) = delete;
    StuckClient& operator=(const StuckClient&) = delete;

    // Sends `frame` (by default a bad one, which earns an error report) until one does not go
    // out within 2 s (no mere scheduling hiccup) or `limit` went out; returns how many went out.
    int SendUntilBlocked(int limit, const std::string& frame = "{}");
    // Reads everything the server sent until the connection ends; the close code, or -1.
    int DrainToClose(std::chrono::seconds wait);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The close code of a policy violation (1008).
int PolicyErrorCloseCode();

}  // namespace services::testing
