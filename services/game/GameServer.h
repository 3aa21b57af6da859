#pragma once
// The slot's game server: a WebSocket at "/ws" (wss under tls) on its own threads, playing
// every spin against the shared database. With devControls the same port also serves the
// test controls (see GameDevRoutes.h).
#include <chrono>
#include <memory>
#include <string>

#include "services/game/GameHub.h"

namespace services {

class ServiceDb;

struct GameServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0 = any free port
    bool tls = false;
    std::string certFile, keyFile;
    std::string launchSecret;
    bool devControls = false;
    long long maxSignAgeSeconds = 6 * 3600;
    unsigned seed = 0;  // 0 = random
    LedgerCommit commit = LedgerCommit::Batched;
    // The game played (its data outlives the server); Torvan when none is given.
    const rules::GameData* game = nullptr;
    // A peer that takes none of its messages for this long is closed (1008).
    std::chrono::milliseconds stallLimit{30000};
    // Then the close waits this long for the peer to take what is stuck before the cut.
    std::chrono::milliseconds stallGrace{5000};
};

class GameServer {
public:
    GameServer(ServiceDb& db, GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts serving; false (with a log line) when the port or TLS files fail.
    bool Start();
    // Closes the listener and every connection and joins the threads.
    void Stop();
    int Port() const;
    // Bytes queued for sending over every connection and not yet taken by the sockets.
    long long OutgoingBytes() const;
    int OpenConnections() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace services
