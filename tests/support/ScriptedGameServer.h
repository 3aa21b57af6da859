#pragma once
// A scripted game server on 127.0.0.1 for the slot tests: it accepts WebSocket connections,
// keeps what the client sends, and sends what the test tells it to, when it tells it to.
// With a greeting it greets every new connection (the balance push of the real server).
#include <memory>
#include <string>
#include <vector>

namespace slottest {

class ScriptedGameServer {
public:
    explicit ScriptedGameServer(std::string greeting = "");
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::string Url() const;
    // Sends one text message on every open connection.
    void Push(const std::string& text);
    // The link goes silent without a close: the server stops reading (so pings go unanswered)
    // and sends nothing more, as when a network drops the connection.
    void Freeze();
    // While set, every upgrade request is answered "403 Forbidden" (a refused launch).
    void RefuseUpgrades(bool refuse);
    // Closes every open connection with a close frame.
    void CloseAll();
    std::vector<std::string> Received();
    std::string LastTarget();
    int Opened();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace slottest
