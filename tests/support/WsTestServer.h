#pragma once
// A scripted WebSocket server for tests, on 127.0.0.1 only, plain or TLS, on its own thread,
// and the certificates it can present (made with OpenSSL when a test starts).
//
// Echo mode sends every message back, except two commands:
//   "close <code> <reason>"  the server closes with that code and reason
//   "drop"                   the server drops the TCP connection without a close frame
//   "burst <n>"              the server sends "m0" .. "m<n-1>", then closes normally with "done"
// Silent accepts TCP and never answers: a handshake that hangs.
// Deaf completes the handshake and then never reads: a close handshake gets no answer.
// Beast stays in WsTestServer.cpp, compiled once.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ws/WebSocketClient.h"

namespace wstest {

struct TestCert {
    std::string certPem;
    std::string keyPem;
    std::string certFile;  // the certificate alone, for the CA-file option
};

// A self-signed certificate; `altNames` as in a config file, e.g. "IP:127.0.0.1,DNS:localhost".
TestCert MakeSelfSignedCert(const std::string& commonName, const std::string& altNames);

enum class ServerMode { Echo, Silent, Deaf };

struct ServerConfig {
    ServerMode mode = ServerMode::Echo;
    const TestCert* cert = nullptr;  // TLS when set
    std::string greeting;            // sent as soon as a connection opens
};

class WsTestServer {
public:
    using Mode = ServerMode;
    using Config = ServerConfig;

    explicit WsTestServer(Config config = {});
    ~WsTestServer();
    WsTestServer(const WsTestServer&) = delete;
    WsTestServer& operator=(const WsTestServer&) = delete;

    unsigned short Port() const;
    std::string Url(const std::string& target = "/ws") const;
    std::string LastTarget();
    int Accepted();
    // Waits until `n` connections have ended on the server's side (held ones in Silent mode,
    // opened WebSocket connections otherwise).
    bool WaitForEnded(int n, std::chrono::seconds timeout = std::chrono::seconds(5));

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Takes the client's events on this thread until `done` holds for what has arrived, or the
// time runs out; returns everything taken, in order.
std::vector<net::WsEvent> PumpUntil(net::WebSocketClient& client,
                                    const std::function<bool(const std::vector<net::WsEvent>&)>& done,
                                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

inline auto Has(net::WsEvent::Kind kind, std::size_t count = 1) {
    return [kind, count](const std::vector<net::WsEvent>& events) {
        std::size_t n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n >= count;
    };
}

// A loopback port that nothing listens on (it was bound for a moment and let go).
unsigned short ClosedLoopbackPort();

// A connection's end: the first Error or Closed.
bool Ended(const std::vector<net::WsEvent>& events);
std::string KindsOf(const std::vector<net::WsEvent>& events);

}  // namespace wstest
