#pragma once
// A plain WebSocket client for the game-server tests (ws or wss), with reads that give up
// after a time instead of hanging a test. Beast stays in GameTestClient.cpp.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace services::testing {

class GameTestClient {
public:
    GameTestClient();
    // wss, trusting only the certificates in caFile.
    explicit GameTestClient(const std::string& caFile);
    ~GameTestClient();
    GameTestClient(const GameTestClient&) = delete;
    GameTestClient& operator=(const GameTestClient&) = delete;

    // The HTTP status of the upgrade: 101 when the connection opened.
    int Connect(int port, const std::string& target);
    void Send(const std::string& text);
    // The next message, or nullopt when none came in time or the connection closed.
    std::optional<std::string> Read(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // The last read ended because the server closed the connection with a close frame.
    bool LastReadClosed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

using GameTlsTestClient = GameTestClient;

}  // namespace services::testing
